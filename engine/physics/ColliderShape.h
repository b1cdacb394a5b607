#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <optional>

#include "engine/physics/Aabb.h"

namespace engine {

// A collider's volume in world space for one physics step: an oriented box or a sphere.
struct ColliderShape {
  enum class Kind { Box, Sphere };

  Kind kind = Kind::Sphere;
  glm::vec3 center{0.0f};
  // Box only: the box's unit axes as columns, and its half size along each.
  glm::mat3 axes{1.0f};
  glm::vec3 halfExtents{0.0f};
  // Sphere only.
  float radius = 0.0f;
  // World-space box around the shape.
  Aabb bounds;

  static ColliderShape box(glm::vec3 center, glm::quat rotation, glm::vec3 halfExtents);
  // `axes` must be orthonormal (columns).
  static ColliderShape box(glm::vec3 center, const glm::mat3& axes, glm::vec3 halfExtents);
  // The box `size` centred at `center` in the frame of `localToWorld` (rotation and scale, any shear dropped).
  static ColliderShape boxIn(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size);
  static ColliderShape sphere(glm::vec3 center, float radius);

  // Where the segment a->b first crosses into the shape, as a fraction of the segment in [0, 1]. A segment
  // that starts inside the shape does not enter it (a nozzle inside its own character's volume still sprays).
  std::optional<float> segmentEntry(glm::vec3 a, glm::vec3 b) const {
    const float t = entryFraction(a, b);
    if (t == kNoEntry) return std::nullopt;
    return t;
  }
  // The same as a plain float, kNoEntry when there is none: a float comes back in a register, where an
  // optional made in another file comes back through memory the caller must wait for.
  static constexpr float kNoEntry = std::numeric_limits<float>::infinity();
  float entryFraction(glm::vec3 a, glm::vec3 b) const;
  // The point of the shape (surface or inside) nearest to p.
  glm::vec3 closestPoint(glm::vec3 p) const;
  // True when p lies inside the shape or on its surface.
  bool contains(glm::vec3 p) const;
};

// True when the two volumes share a point (touching counts).
bool shapesOverlap(const ColliderShape& a, const ColliderShape& b);

}  // namespace engine

#include "engine/physics/EntryFraction.h"
