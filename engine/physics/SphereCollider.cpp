/*
 * Turns the local centre and radius into a world-space sphere.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

ColliderShape SphereCollider::worldShape() const {
  const glm::mat4 m = transform().localToWorld();
  // Column lengths are the axis scales: 1, 2 and 3 with radius 0.5 give 1.5.
  const float scale =
      std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
  return ColliderShape::sphere(glm::vec3(m * glm::vec4(center_, 1.0f)), std::abs(radius_) * scale);
}

}  // namespace engine
