/*
 * Stores only local values and works out world poses on demand by recursing through the parents,
 * so moving a parent leaves nothing to refresh in its children. World setters convert into the
 * parent's space, store the result and take a new stamp, which tells holders of cached poses to
 * update.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
const Transform* parentTransform(const GameObject& owner) {
  const GameObject* parent = owner.parent();
  return parent ? &parent->transform() : nullptr;
}
}  // namespace

void Transform::setLocalYaw(float degrees) {
  localRotation_ = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
  markChanged();
}

uint64_t Transform::worldChangeStamp() const {
  // A parent's move leaves its children's stamps alone, so the whole chain is searched: 5 here, 9
  // on the parent and 7 above give 9.
  uint64_t latest = stamp_;
  for (const GameObject* o = owner_.parent(); o; o = o->parent()) latest = std::max(latest, o->transform().stamp_);
  return latest;
}

glm::vec3 Transform::position() const {
  const Transform* parent = parentTransform(owner_);
  return parent ? parent->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(glm::vec3 world) {
  const Transform* parent = parentTransform(owner_);
  // The inverse needs non-zero scale on every ancestor. Under an unrotated root at x = 10 with
  // scale 2, world x = 14 is stored as 2.
  localPosition_ = parent ? glm::vec3(glm::inverse(parent->localToWorld()) * glm::vec4(world, 1.0f)) : world;
  markChanged();
}

glm::quat Transform::rotation() const {
  const Transform* parent = parentTransform(owner_);
  return parent ? parent->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(glm::quat world) {
  const Transform* parent = parentTransform(owner_);
  localRotation_ = glm::normalize(parent ? glm::inverse(parent->rotation()) * world : world);
  markChanged();
}

glm::vec3 Transform::lossyScale() const {
  const Transform* parent = parentTransform(owner_);
  return parent ? parent->lossyScale() * localScale_ : localScale_;
}

glm::mat4 Transform::localToWorld() const {
  // Read right to left: scale, then rotate, then translate.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  const Transform* parent = parentTransform(owner_);
  return parent ? parent->localToWorld() * local : local;
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
  glm::vec3 dir = target - position();
  // Compares squared length, so targets within 1e-6 units are ignored; a zero vector has no
  // direction to normalize.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  // Within about 0.8 degrees of the up axis the sideways axis is ill-defined, so z stands in.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // quatLookAt looks down -z; our forward is +z.
  setRotation(glm::quatLookAt(-dir, up));
}

}  // namespace engine
