#include "game/scenes/GunModel.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Mesh.h"
#include "game/scenes/SceneMeshes.h"

void addGunModel(engine::Scene& scene, engine::GameObject& body, glm::vec3 bodySize, glm::vec4 colour) {
  addMesh(body, engine::MeshShape::Box, bodySize, colour);
  const glm::vec3 b = bodySize;
  // A short metal lance out of the front, ending about where the water leaves the gun (a cylinder's axis
  // is y, so it is laid onto z).
  engine::GameObject& lance =
      addMeshPart(scene, body, "Lance", engine::MeshShape::Cylinder, {0.0f, 0.1f * b.y, 0.63f * b.z},
                  {0.3f * b.x, 0.27f * b.z, 0.3f * b.x}, {0.72f, 0.74f, 0.78f, 1.0f});
  lance.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  addMeshPart(scene, body, "Grip", engine::MeshShape::Box, {0.0f, -0.85f * b.y, -0.22f * b.z},
              {0.7f * b.x, 0.9f * b.y, 0.2f * b.z}, {0.15f, 0.15f, 0.18f, 1.0f});
  addMeshPart(scene, body, "Tank", engine::MeshShape::Cylinder, {0.0f, 0.75f * b.y, -0.12f * b.z},
              {0.9f * b.x, 0.5f * b.y, 0.9f * b.x}, glm::vec4(glm::vec3(colour) * 0.75f, colour.a));
}
