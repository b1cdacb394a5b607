#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in world space. An empty box has min > max.
struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  static Aabb ofPoints(glm::vec3 a, glm::vec3 b) { return Aabb{glm::min(a, b), glm::max(a, b)}; }
  static Aabb ofCenter(glm::vec3 center, glm::vec3 halfExtents) {
    return Aabb{center - halfExtents, center + halfExtents};
  }

  // Touching boxes overlap.
  bool overlaps(const Aabb& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
           min.z <= other.max.z && other.min.z <= max.z;
  }
  bool operator==(const Aabb&) const = default;
  Aabb merged(const Aabb& other) const { return Aabb{glm::min(min, other.min), glm::max(max, other.max)}; }
  glm::vec3 size() const { return max - min; }
};

}  // namespace engine
