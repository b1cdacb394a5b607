/*
 * Assembles a washer figure from simple meshes, working in metres-like units up from the feet at y
 * = 0. Legs and arms go through `limb`, which gives them a pivot to turn at, while the hips, torso
 * and head are fixed parts. The arms are aimed at points around kFigureGunAt, so moving that
 * constant moves the hands as well.
 */
#include "game/scenes/PlayerFigure.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Mesh.h"
#include "game/scenes/SceneMeshes.h"

namespace {

const glm::vec4 kSkin{0.96f, 0.8f, 0.64f, 1.0f};
const glm::vec4 kTrousers{0.2f, 0.27f, 0.42f, 1.0f};
const glm::vec4 kBoots{0.18f, 0.14f, 0.12f, 1.0f};
const glm::vec4 kDark{0.1f, 0.1f, 0.12f, 1.0f};
constexpr float kHip = 0.9f;
constexpr float kShoulder = 1.45f;

// A limb hanging from a pivot at `from` and reaching `to`: the pivot turns it, its capsule spans the gap.
engine::GameObject& limb(engine::Scene& scene, engine::GameObject& figure, const std::string& name, glm::vec3 from,
                         glm::vec3 to, float thickness, glm::vec4 colour) {
  // The pivot takes the plain name, such as "LegLeft", which is what callers can look up; its mesh
  // child becomes "LegLeftMesh".
  engine::GameObject& pivot = scene.createObject(name, &figure);
  pivot.transform().setLocalPosition(from);
  // The two ends must differ, since a span of zero length cannot be normalized.
  const glm::vec3 span = to - from;
  // The capsule's axis is y; point its bottom end along the span.
  pivot.transform().setLocalRotation(glm::quat(glm::vec3(0.0f, -1.0f, 0.0f), glm::normalize(span)));
  const float length = glm::length(span);
  // The capsule is centred halfway down the span and made one thickness longer, so its rounded
  // ends cover the joints. A leg from 0.9 to 0.1 spans 0.8 and gets a height of 0.97.
  addMeshPart(scene, pivot, "Mesh", engine::MeshShape::Capsule, {0.0f, -0.5f * length, 0.0f},
              {thickness, length + thickness, thickness}, colour);
  return pivot;
}

}  // namespace

engine::GameObject& buildPlayerFigure(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                      glm::vec4 outfit) {
  engine::GameObject& figure = scene.createObject(name, &parent);
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject& leg = limb(scene, figure, side < 0.0f ? "LegLeft" : "LegRight", {side * 0.12f, kHip, 0.0f},
                                   {side * 0.12f, 0.1f, 0.0f}, 0.17f, kTrousers);
    // Parented to the leg so that it swings with it. Undoing the hip height puts its centre 0.06
    // above the ground, and the z offset pushes the toe forward.
    addMeshPart(scene, leg, "Boot", roundedBox({0.16f, 0.1f, 0.26f}), {0.0f, -kHip + 0.06f, 0.05f}, kBoots);
  }
  addMeshPart(scene, figure, "Hips", roundedBox({0.36f, 0.16f, 0.22f}), {0.0f, kHip, 0.0f}, kTrousers);
  addMeshPart(scene, figure, "Torso", roundedBox({0.44f, 0.56f, 0.26f}, {0.1f, 0.05f}), {0.0f, 1.2f, 0.0f}, outfit);
  // Both hands on the gun: one at the grip, one under the barrel ahead of it.
  limb(scene, figure, "ArmRight", {0.25f, kShoulder, 0.0f}, kFigureGunAt + glm::vec3(0.06f, -0.1f, -0.12f), 0.11f,
       outfit);
  // Reaches further forward than the right hand: z = 0.44 against 0.18.
  limb(scene, figure, "ArmLeft", {-0.25f, kShoulder, 0.0f}, kFigureGunAt + glm::vec3(-0.05f, -0.06f, 0.14f), 0.11f,
       outfit);
  engine::GameObject& head =
      addMeshPart(scene, figure, "Head", engine::MeshShape::Sphere, {0.0f, 1.7f, 0.0f}, glm::vec3(0.28f), kSkin);
  // Positions from here on are relative to the head's centre, at height 1.7.
  addMeshPart(scene, head, "Cap", engine::MeshShape::Sphere, {0.0f, 0.07f, -0.01f}, {0.3f, 0.2f, 0.3f}, outfit);
  addMeshPart(scene, head, "Peak", roundedBox({0.2f, 0.03f, 0.14f}), {0.0f, 0.08f, 0.15f}, outfit);
  for (float side : {-1.0f, 1.0f}) {
    // The head's radius is 0.14, so eyes centred at z = 0.13 stand out from its surface.
    addMeshPart(scene, head, side < 0.0f ? "EyeLeft" : "EyeRight", engine::MeshShape::Sphere, {side * 0.06f, 0.0f, 0.13f},
                glm::vec3(0.045f), kDark);
  }
  return figure;
}
