#include "game/scenes/SceneMeshes.h"

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

void addMesh(engine::GameObject& object, engine::MeshShape shape, glm::vec3 size, glm::vec4 colour) {
  object.addComponent<engine::MeshFilter>(engine::Mesh{shape, size, 24});
  auto material = std::make_shared<engine::Material>(object.name(), colour);
  object.addComponent<engine::MeshRenderer>(std::vector<std::shared_ptr<engine::Material>>{material});
}

engine::GameObject& addMeshPart(engine::Scene& scene, engine::GameObject& parent, const std::string& suffix,
                                engine::MeshShape shape, glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
  engine::GameObject& part = scene.createObject(parent.name() + suffix, &parent);
  part.transform().setLocalPosition(at);
  addMesh(part, shape, size, colour);
  return part;
}
