/*
 * Turns an obstacle's kind and size into a world-space shape through its object's transform.
 */
#include "engine/render/CameraObstacle.h"

#include "engine/core/GameObject.h"

namespace engine {

ColliderShape CameraObstacle::worldShape() const {
  const glm::mat4 m = gameObject().transform().localToWorld();
  if (kind_ == Kind::Box) return ColliderShape::boxIn(m, glm::vec3(0.0f), size_);
  // Only the x axis sets the ball's scale.
  const float scale = glm::length(glm::vec3(m[0]));
  return ColliderShape::sphere(glm::vec3(m[3]), size_.x * scale);
}

}  // namespace engine
