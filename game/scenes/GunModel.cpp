/*
 * Puts a gun together from boxes and cylinders on the object it is given. Sizes and offsets are
 * fractions of one size vector, so the parts keep touching when the model is made larger or
 * smaller.
 */
#include "game/scenes/GunModel.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Mesh.h"
#include "game/scenes/SceneMeshes.h"

namespace {

const glm::vec4 kGrip{0.14f, 0.14f, 0.17f, 1.0f};
const glm::vec4 kMetal{0.74f, 0.76f, 0.8f, 1.0f};
const glm::vec4 kTrigger{0.85f, 0.18f, 0.12f, 1.0f};

// A cylinder's axis is y: laid onto z.
void alongZ(engine::GameObject& part) {
  // The part's length is therefore still its y size, as the lance and the nozzle below give it.
  part.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace

void addGunModel(engine::Scene& scene, engine::GameObject& gun, glm::vec3 size, glm::vec4 colour) {
  const glm::vec3 b = size;
  // Only the colour is dimmed to 60 percent; alpha is kept, so the dark parts are as opaque as the
  // housing.
  const glm::vec4 dark(glm::vec3(colour) * 0.6f, colour.a);
  // The housing, from the grip's back to where the lance comes out.
  addMeshPart(scene, gun, "Housing", roundedBox({b.x, b.y, 0.62f * b.z}, {0.2f, 0.1f}), {0.0f, 0.0f, -0.1f * b.z},
              colour);
  // Reaches from 0.41 to 0.53 of the height while the housing ends at 0.5, so it stands out a
  // little on top.
  addMeshPart(scene, gun, "Stripe", roundedBox({0.5f * b.x, 0.12f * b.y, 0.5f * b.z}), {0.0f, 0.47f * b.y, -0.1f * b.z},
              dark);
  engine::GameObject& grip = addMeshPart(scene, gun, "Grip", roundedBox({0.62f * b.x, 1.2f * b.y, 0.2f * b.z}),
                                         {0.0f, -0.95f * b.y, -0.28f * b.z}, kGrip);
  // A positive angle moves the lower end towards -z. The connector's extra shift of 0.16 * b.y
  // follows that lean.
  grip.transform().setLocalRotation(glm::angleAxis(glm::radians(14.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  addMeshPart(scene, gun, "Trigger", roundedBox({0.26f * b.x, 0.55f * b.y, 0.06f * b.z}),
              {0.0f, -0.72f * b.y, -0.1f * b.z}, kTrigger);
  addMeshPart(scene, gun, "TriggerGuard", roundedBox({0.34f * b.x, 0.1f * b.y, 0.24f * b.z}),
              {0.0f, -1.12f * b.y, -0.11f * b.z}, kGrip);
  // Under the tilted grip's foot.
  addMeshPart(scene, gun, "HoseConnector", engine::MeshShape::Cylinder, {0.0f, -1.66f * b.y, -0.28f * b.z - 0.16f * b.y},
              {0.36f * b.x, 0.3f * b.y, 0.36f * b.x}, kMetal);
  // The lance out of the front, and the nozzle on its tip.
  alongZ(addMeshPart(scene, gun, "Lance", engine::MeshShape::Cylinder, {0.0f, 0.1f * b.y, 0.41f * b.z},
                     {0.22f * b.x, 0.42f * b.z, 0.22f * b.x}, kMetal));
  // Spans 0.62 to 0.73 of b.z, beginning where the lance ends (0.41 + 0.21). With b.z = 0.55 the
  // tip is about 0.4 ahead of the origin.
  alongZ(addMeshPart(scene, gun, "Nozzle", engine::MeshShape::Cylinder, {0.0f, 0.1f * b.y, 0.675f * b.z},
                     {0.46f * b.x, 0.11f * b.z, 0.46f * b.x}, dark));
}
