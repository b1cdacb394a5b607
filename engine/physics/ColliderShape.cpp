/*
 * Builds world-space boxes and spheres and answers whether they touch, hold a point or which of
 * their points is nearest. The builders store a bounding box with each shape, and shapesOverlap
 * uses it to reject distant pairs before an exact test. Box pairs go through separating axes; a
 * pair with a sphere reduces to closestPoint. Code that changes a shape's fields by hand must also
 * refresh its bounds, or overlaps can be missed.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Slack for near-parallel edges in the box-box test, so their cross product never reads as a separating axis.
constexpr float kParallelSlack = 1e-6f;

bool boxesOverlap(const ColliderShape& a, const ColliderShape& b) {
  // Separating axes: 3 face normals of each box and the 9 edge cross products, in a's frame.
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Column j of r is b's axis j seen in a's frame, so later projections need no world-space
      // vectors.
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
    }
  }
  const glm::vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const glm::vec3& ea = a.halfExtents;
  const glm::vec3& eb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {
    const float ra = ea[i];
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    // Strictly greater, so touching counts: half sizes 1 and 1 with centres 2 apart are not
    // separated.
    if (std::abs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float rb = eb[j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // The axis is a's edge i crossed with b's edge j. It is perpendicular to both, so those two
      // extents add nothing and only the other two of each box count.
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool sphereTouches(const ColliderShape& shape, const ColliderShape& sphere) {
  // A centre inside the shape is its own closest point, so the gap is zero and the test passes.
  const glm::vec3 gap = shape.closestPoint(sphere.center) - sphere.center;
  return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

}  // namespace

ColliderShape ColliderShape::box(glm::vec3 center, glm::quat rotation, glm::vec3 halfExtents) {
  return box(center, glm::mat3_cast(glm::normalize(rotation)), halfExtents);
}

ColliderShape ColliderShape::boxIn(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size) {
  glm::mat3 basis(localToWorld);
  const glm::vec3 scale(glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2]));
  // Taken before any axis is rebuilt, so a flattened axis keeps its near-zero thickness; abs
  // accepts negative sizes.
  const glm::vec3 half = glm::abs(size * scale) * 0.5f;
  const glm::vec3 at = glm::vec3(localToWorld * glm::vec4(center, 1.0f));
  // An axis scaled to nothing keeps the box flat along it: rebuild that axis from the others.
  constexpr float kFlat = 1e-12f;
  int flat = 0;
  for (int k = 0; k < 3; ++k) flat += scale[k] < kFlat ? 1 : 0;
  if (flat >= 2) {
    // k is the one axis that still has length. With all three flat it falls through to 2, so the
    // return below must come before the division by scale[k].
    int k = scale.x >= kFlat ? 0 : (scale.y >= kFlat ? 1 : 2);
    if (flat == 3) return box(at, glm::mat3(1.0f), half);
    const glm::vec3 u = basis[k] / scale[k];
    // The helper must not be parallel to u, or the cross product would vanish and normalize would
    // divide by zero.
    const glm::vec3 helper = std::abs(u.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    basis[(k + 1) % 3] = glm::normalize(glm::cross(u, helper));
    basis[(k + 2) % 3] = glm::cross(u, basis[(k + 1) % 3]);
  } else if (flat == 1) {
    const int k = scale.x < kFlat ? 0 : (scale.y < kFlat ? 1 : 2);
    // Scale (2, 0, 3) leaves y flat: z cross x gives a vector of length 6 along y, which is
    // normalized below.
    basis[k] = glm::cross(basis[(k + 1) % 3], basis[(k + 2) % 3]);
  }
  // Gram-Schmidt, so a sheared frame still gives a true box for the overlap tests.
  const glm::vec3 x = glm::normalize(basis[0]);
  const glm::vec3 y = glm::normalize(basis[1] - x * glm::dot(basis[1], x));
  // The third axis comes from a cross product, so a mirrored frame becomes right-handed; a box is
  // symmetric, so this costs nothing.
  return box(at, glm::mat3(x, y, glm::cross(x, y)), half);
}

ColliderShape ColliderShape::box(glm::vec3 center, const glm::mat3& axes, glm::vec3 halfExtents) {
  ColliderShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.axes = axes;
  s.halfExtents = glm::abs(halfExtents);
  // Sums each axis's absolute share per world direction: half sizes of 1 turned 45 degrees about y
  // reach 0.707 + 0.707 = 1.414 along x.
  const glm::vec3 reach = glm::abs(s.axes[0]) * s.halfExtents.x + glm::abs(s.axes[1]) * s.halfExtents.y +
                          glm::abs(s.axes[2]) * s.halfExtents.z;
  s.bounds = Aabb::ofCenter(center, reach);
  return s;
}

ColliderShape ColliderShape::sphere(glm::vec3 center, float radius) {
  ColliderShape s;
  s.kind = Kind::Sphere;
  s.center = center;
  s.radius = std::abs(radius);
  s.bounds = Aabb::ofCenter(center, glm::vec3(s.radius));
  return s;
}

glm::vec3 ColliderShape::closestPoint(glm::vec3 p) const {
  if (kind == Kind::Sphere) {
    const glm::vec3 m = p - center;
    const float len2 = glm::dot(m, m);
    // Also catches p at the centre, where the division below would be by zero.
    if (len2 <= radius * radius) return p;
    return center + m * (radius / std::sqrt(len2));
  }
  // A vector times the matrix takes its dot product with each column, which is the inverse
  // rotation only because the axes are orthonormal.
  const glm::vec3 local = glm::clamp((p - center) * axes, -halfExtents, halfExtents);
  return center + axes * local;
}

bool ColliderShape::contains(glm::vec3 p) const {
  if (kind == Kind::Sphere) {
    const glm::vec3 m = p - center;
    return glm::dot(m, m) <= radius * radius;
  }
  const glm::vec3 local = glm::abs((p - center) * axes);
  return local.x <= halfExtents.x && local.y <= halfExtents.y && local.z <= halfExtents.z;
}

bool shapesOverlap(const ColliderShape& a, const ColliderShape& b) {
  if (!a.bounds.overlaps(b.bounds)) return false;
  using Kind = ColliderShape::Kind;
  if (a.kind == Kind::Box && b.kind == Kind::Box) return boxesOverlap(a, b);
  // Two spheres land here too, since closestPoint handles either kind; what remains is sphere a
  // against box b.
  if (b.kind == Kind::Sphere) return sphereTouches(a, b);
  return sphereTouches(b, a);
}

}  // namespace engine
