/*
 * Gives objects their visible shape and colour. The overloads taking a shape and a size pack them
 * into a Mesh and forward to the ones taking a Mesh. Size goes into the mesh and not the object's
 * scale, so parts can be nested without stretching their children.
 */
#include "game/scenes/SceneMeshes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

void addMesh(engine::GameObject& object, engine::MeshShape shape, glm::vec3 size, glm::vec4 colour) {
  addMesh(object, engine::Mesh{shape, size, 24}, colour);
}

void addMesh(engine::GameObject& object, const engine::Mesh& mesh, glm::vec4 colour) {
  object.addComponent<engine::MeshFilter>(mesh);
  // Made anew per call, so recolouring one object leaves others alone. The name is read now; a
  // later rename does not reach it.
  auto material = std::make_shared<engine::Material>(object.name(), colour);
  object.addComponent<engine::MeshRenderer>(std::vector<std::shared_ptr<engine::Material>>{material});
}

engine::Mesh roundedBox(glm::vec3 size, glm::vec2 taper) {
  const float thinnest = std::min({size.x, size.y, size.z});
  engine::Mesh mesh{engine::MeshShape::RoundedBox, size, 24};
  // A box 0.16 by 0.1 by 0.26 gets an edge of 0.025; the 0.12 limit applies once the thinnest side
  // passes 0.48.
  mesh.bevel = std::min(0.25f * thinnest, 0.12f);
  mesh.taper = taper;
  return mesh;
}

engine::GameObject& addMeshPart(engine::Scene& scene, engine::GameObject& parent, const std::string& suffix,
                                engine::MeshShape shape, glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
  return addMeshPart(scene, parent, suffix, engine::Mesh{shape, size, 24}, at, colour);
}

engine::GameObject& addMeshPart(engine::Scene& scene, engine::GameObject& parent, const std::string& suffix,
                                const engine::Mesh& mesh, glm::vec3 at, glm::vec4 colour) {
  // Names build up through nesting: "Cap" on a part called "MenuHead" becomes "MenuHeadCap".
  engine::GameObject& part = scene.createObject(parent.name() + suffix, &parent);
  part.transform().setLocalPosition(at);
  addMesh(part, mesh, colour);
  return part;
}
