// The entry test of ColliderShape, inline: a particle's step runs it once or twice, and a call out would
// cost as much as the test. Included by ColliderShape.h.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {
namespace shape_lanes {

// Four floats at once: the compiler's vector extension (SSE on x86, WebAssembly SIMD or plain code elsewhere).
using Lanes = float __attribute__((vector_size(16)));
using Mask = int32_t __attribute__((vector_size(16)));

// Four floats from p on.
inline Lanes at(const float* p) {
  Lanes out;
  std::memcpy(&out, p, sizeof out);
  return out;
}

}  // namespace shape_lanes

inline float ColliderShape::entryFraction(glm::vec3 a, glm::vec3 b) const {
  using shape_lanes::at;
  using shape_lanes::Lanes;
  using shape_lanes::Mask;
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
  const Lanes column0 = at(&axes[0][0]), column1 = at(&axes[1][0]), column2 = at(&axes[1][2]);
  const Lanes xy = __builtin_shufflevector(column0, column1, 0, 4, 1, 5);
  const Lanes z = __builtin_shufflevector(column0, column1, 2, 6, 2, 6);
  const Lanes rowX = __builtin_shufflevector(xy, column2, 0, 1, 5, 5);
  const Lanes rowY = __builtin_shufflevector(xy, column2, 2, 3, 6, 6);
  const Lanes rowZ = __builtin_shufflevector(z, column2, 0, 1, 7, 7);
  const glm::vec3 m = a - center;
  const glm::vec3 step = b - a;
  // The fourth lane stands for no slab: entered at -inf, left at +inf.
  const Mask xyz = {-1, -1, -1, 0};
  const Lanes from = xyz ? (rowX * m.x + rowY * m.y) + rowZ * m.z : Lanes{0.0f, 0.0f, 0.0f, 0.0f};
  const Lanes along = xyz ? (rowX * step.x + rowY * step.y) + rowZ * step.z : Lanes{1.0f, 1.0f, 1.0f, 1.0f};
  const Lanes half = {halfExtents.x, halfExtents.y, halfExtents.z, kInf};
  const Lanes never = {kInf, kInf, kInf, kInf}, always = -never;
  const Lanes inv = 1.0f / along;
  Lanes t0 = (-half - from) * inv;
  Lanes t1 = (half - from) * inv;
  // Parallel to a slab: inside it, no limit; outside, never entered.
  const Mask flat = along == 0.0f;
  const Mask outside = (from < -half) | (from > half);
  t0 = flat ? (outside ? never : always) : t0;
  t1 = flat ? never : t1;
  Lanes nearSide = t0 > t1 ? t1 : t0;
  Lanes farSide = t0 > t1 ? t0 : t1;
  // A NaN (0 * inf from a vanishing direction) sets no limit.
  nearSide = nearSide == nearSide ? nearSide : always;
  farSide = farSide == farSide ? farSide : never;
  const float enter = std::max(std::max(nearSide[0], nearSide[1]), nearSide[2]);
  const float leave = std::min(std::min(farSide[0], farSide[1]), farSide[2]);
  if (enter > leave) return kNoEntry;
  if (!(enter >= 0.0f && enter <= 1.0f)) return kNoEntry;  // written so a NaN misses
  return enter;
}

}  // namespace engine
