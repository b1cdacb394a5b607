/*
 * Lays out a level's yard under the level object: a ground plane, a wash pad on it, then one
 * object per prop. Each prop first gets its mesh, chosen by shape and, for boxes, by style. It
 * then gets either a collider, if solid, or a camera obstacle, chosen by shape alone, so a fence
 * or roof is bounded by its full box.
 */
#include "game/scenes/YardBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/CameraObstacle.h"
#include "engine/render/Mesh.h"
#include "game/content/LevelDef.h"
#include "game/scenes/SceneMeshes.h"

namespace {

const glm::vec4 kPad{0.5f, 0.5f, 0.48f, 1.0f};
// Side of the wash pad as a share of the yard's.
constexpr float kPadShare = 0.4f;

engine::MeshShape meshOf(PartShape shape) {
  switch (shape) {
    case PartShape::Box: return engine::MeshShape::RoundedBox;
    case PartShape::Cylinder: return engine::MeshShape::Cylinder;
    case PartShape::Sphere: return engine::MeshShape::Sphere;
    case PartShape::Wheel: return engine::MeshShape::Tyre;
  }
  // Reached only by a value outside the enum, which is drawn as a box.
  return engine::MeshShape::RoundedBox;
}

}  // namespace

// Style counts only for boxes, and an unknown one falls through to the plain rounded box.
void addPropLooks(engine::GameObject& object, const PropDef& prop) {
  if (prop.shape == PartShape::Box && prop.style == "fence") {
    // Darkens the colour but keeps its alpha: a channel of 0.6 becomes 0.51.
    addMesh(object, engine::MeshShape::Fence, prop.size, glm::vec4(glm::vec3(prop.colour) * 0.85f, prop.colour.a));
    return;
  }
  if (prop.shape == PartShape::Box && prop.style == "roof") {
    // The ridge runs along the longer side.
    const glm::vec2 taper = prop.size.x >= prop.size.z ? glm::vec2(0.0f, 0.95f) : glm::vec2(0.95f, 0.0f);
    // The taper narrows the shorter side to a twentieth at the top: a 6 by 4 roof ends about 0.2
    // wide in z. Equal sides put the ridge along x.
    addMesh(object, roundedBox(prop.size, taper), prop.colour);
    return;
  }
  if (prop.shape == PartShape::Box) {
    addMesh(object, roundedBox(prop.size), prop.colour);
    return;
  }
  addMesh(object, meshOf(prop.shape), prop.size, prop.colour);
}

void buildYard(engine::Scene& scene, engine::GameObject& level, const LevelDef& def) {
  engine::GameObject& ground = scene.createObject("Ground", &level);
  addMesh(ground, engine::MeshShape::Plane, {def.groundSize.x, 0.0f, def.groundSize.y}, def.groundColour);
  // Where the vehicles stand: a pad a little above the lawn.
  engine::GameObject& pad = scene.createObject("WashPad", &level);
  // At the same height as the ground, the two planes would flicker through each other.
  pad.transform().setLocalPosition({0.0f, 0.01f, 0.0f});
  addMesh(pad, engine::MeshShape::Plane, {kPadShare * def.groundSize.x, 0.0f, kPadShare * def.groundSize.y}, kPad);
  for (const PropDef& prop : def.props) {
    engine::GameObject& object = scene.createObject(prop.name, &level);
    object.transform().setLocalPosition(prop.position);
    object.transform().setLocalYaw(prop.yaw);
    addPropLooks(object, prop);
    if (!prop.solid) {
      // Drawn but no obstacle to water or walker (a tree crown): the camera still keeps out of it.
      if (prop.shape == PartShape::Sphere) {
        // The radius comes from the wider horizontal side, and height is ignored: 3 by 2 gives
        // 1.5.
        object.addComponent<engine::CameraObstacle>(engine::CameraObstacle::Kind::Sphere,
                                                    glm::vec3(0.5f * std::fmax(prop.size.x, prop.size.z)));
      } else {
        object.addComponent<engine::CameraObstacle>(engine::CameraObstacle::Kind::Box, prop.size);
      }
      continue;
    }
    if (prop.shape == PartShape::Sphere) {
      object.addComponent<engine::SphereCollider>(glm::vec3(0.0f), 0.5f * std::fmax(prop.size.x, prop.size.z));
    } else {
      object.addComponent<engine::BoxCollider>(glm::vec3(0.0f), prop.size);
    }
  }
}
