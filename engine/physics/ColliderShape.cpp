#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Four floats at once: the compiler's vector extension (SSE on x86, WebAssembly SIMD or plain code elsewhere).
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int32_t __attribute__((vector_size(16)));

// Four floats from p on.
Lanes lanesAt(const float* p) {
  Lanes out;
  std::memcpy(&out, p, sizeof out);
  return out;
}

// Slack for near-parallel edges in the box-box test, so their cross product never reads as a separating axis.
constexpr float kParallelSlack = 1e-6f;

bool boxesOverlap(const ColliderShape& a, const ColliderShape& b) {
  // Separating axes: 3 face normals of each box and the 9 edge cross products, in a's frame.
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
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
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool sphereTouches(const ColliderShape& shape, const ColliderShape& sphere) {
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
  const glm::vec3 half = glm::abs(size * scale) * 0.5f;
  const glm::vec3 at = glm::vec3(localToWorld * glm::vec4(center, 1.0f));
  // An axis scaled to nothing keeps the box flat along it: rebuild that axis from the others.
  constexpr float kFlat = 1e-12f;
  int flat = 0;
  for (int k = 0; k < 3; ++k) flat += scale[k] < kFlat ? 1 : 0;
  if (flat >= 2) {
    int k = scale.x >= kFlat ? 0 : (scale.y >= kFlat ? 1 : 2);
    if (flat == 3) return box(at, glm::mat3(1.0f), half);
    const glm::vec3 u = basis[k] / scale[k];
    const glm::vec3 helper = std::abs(u.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    basis[(k + 1) % 3] = glm::normalize(glm::cross(u, helper));
    basis[(k + 2) % 3] = glm::cross(u, basis[(k + 1) % 3]);
  } else if (flat == 1) {
    const int k = scale.x < kFlat ? 0 : (scale.y < kFlat ? 1 : 2);
    basis[k] = glm::cross(basis[(k + 1) % 3], basis[(k + 2) % 3]);
  }
  // Gram-Schmidt, so a sheared frame still gives a true box for the overlap tests.
  const glm::vec3 x = glm::normalize(basis[0]);
  const glm::vec3 y = glm::normalize(basis[1] - x * glm::dot(basis[1], x));
  return box(at, glm::mat3(x, y, glm::cross(x, y)), half);
}

ColliderShape ColliderShape::box(glm::vec3 center, const glm::mat3& axes, glm::vec3 halfExtents) {
  ColliderShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.axes = axes;
  s.halfExtents = glm::abs(halfExtents);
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

float ColliderShape::entryFraction(glm::vec3 a, glm::vec3 b) const {
  if (kind == Kind::Sphere) {
    const glm::vec3 d = b - a;
    const glm::vec3 m = a - center;
    const float c = glm::dot(m, m) - radius * radius;
    const float half = glm::dot(m, d);
    // Inside already, or on the surface and leaving.
    if (c < 0.0f || (c == 0.0f && half >= 0.0f)) return kNoEntry;
    const float dd = glm::dot(d, d);
    if (dd == 0.0f) return kNoEntry;
    const float disc = half * half - dd * c;
    if (disc < 0.0f) return kNoEntry;
    const float t = (-half - std::sqrt(disc)) / dd;
    if (!(t >= 0.0f && t <= 1.0f)) return kNoEntry;  // written so a NaN misses
    return t;
  }

  // Slabs in the box's own frame, the three axes side by side in lanes and without branches: a particle's
  // step near a car mostly hits, so the early outs of a slab at a time would be guessed wrong as often as
  // right. The frame's rows come from its columns by a transpose; each lane sums as the row-vector product
  // (a - center) * axes does, in its order, so the answers are the same to the bit.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // The last column is read from one float before it, so every read stays inside the matrix.
  const Lanes column0 = lanesAt(&axes[0][0]), column1 = lanesAt(&axes[1][0]), column2 = lanesAt(&axes[1][2]);
  const Lanes xy = __builtin_shufflevector(column0, column1, 0, 4, 1, 5);
  const Lanes z = __builtin_shufflevector(column0, column1, 2, 6, 2, 6);
  const Lanes rowX = __builtin_shufflevector(xy, column2, 0, 1, 5, 5);
  const Lanes rowY = __builtin_shufflevector(xy, column2, 2, 3, 6, 6);
  const Lanes rowZ = __builtin_shufflevector(z, column2, 0, 1, 7, 7);
  const glm::vec3 m = a - center;
  const glm::vec3 step = b - a;
  // The fourth lane stands for no slab: entered at -inf, left at +inf.
  const LaneMask xyz = {-1, -1, -1, 0};
  const Lanes from = xyz ? (rowX * m.x + rowY * m.y) + rowZ * m.z : Lanes{0.0f, 0.0f, 0.0f, 0.0f};
  const Lanes along = xyz ? (rowX * step.x + rowY * step.y) + rowZ * step.z : Lanes{1.0f, 1.0f, 1.0f, 1.0f};
  const Lanes half = {halfExtents.x, halfExtents.y, halfExtents.z, kInf};
  const Lanes inv = 1.0f / along;
  Lanes t0 = (-half - from) * inv;
  Lanes t1 = (half - from) * inv;
  // Parallel to a slab: inside it, no limit; outside, never entered.
  const LaneMask flat = along == 0.0f;
  const LaneMask outside = (from < -half) | (from > half);
  t0 = flat ? (outside ? kInf : -kInf) : t0;
  t1 = flat ? kInf : t1;
  Lanes nearSide = t0 > t1 ? t1 : t0;
  Lanes farSide = t0 > t1 ? t0 : t1;
  // A NaN (0 * inf from a vanishing direction) sets no limit.
  nearSide = nearSide == nearSide ? nearSide : -kInf;
  farSide = farSide == farSide ? farSide : kInf;
  const float enter = std::max(std::max(nearSide[0], nearSide[1]), nearSide[2]);
  const float leave = std::min(std::min(farSide[0], farSide[1]), farSide[2]);
  if (enter > leave) return kNoEntry;
  if (!(enter >= 0.0f && enter <= 1.0f)) return kNoEntry;  // written so a NaN misses
  return enter;
}

glm::vec3 ColliderShape::closestPoint(glm::vec3 p) const {
  if (kind == Kind::Sphere) {
    const glm::vec3 m = p - center;
    const float len2 = glm::dot(m, m);
    if (len2 <= radius * radius) return p;
    return center + m * (radius / std::sqrt(len2));
  }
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
  if (b.kind == Kind::Sphere) return sphereTouches(a, b);
  return sphereTouches(b, a);
}

}  // namespace engine
