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

// Four floats from p on.
inline Lanes at(const float* p) {
  Lanes out;
  std::memcpy(&out, p, sizeof out);
  return out;
}

}  // namespace shape_lanes

// A shape's entry test with what it reads laid out ahead for it: a box's frame as rows, a sphere's centre
// and radius. Made once per shape (the world keeps one per solid, made when it is built), it saves the
// transpose and reads one line of memory; ColliderShape::entryFraction makes one on the spot and runs the
// same code, so both give the same answer to the bit.
struct EntryRows {
  shape_lanes::Lanes rowX, rowY, rowZ;
  // The centre, and the sphere's radius in the fourth lane.
  shape_lanes::Lanes center;
  shape_lanes::Lanes half;
  bool sphere = false;

  static EntryRows of(const ColliderShape& shape) {
    using shape_lanes::at;
    using shape_lanes::Lanes;
    EntryRows out;
    out.sphere = shape.kind == ColliderShape::Kind::Sphere;
    out.center = Lanes{shape.center.x, shape.center.y, shape.center.z, shape.radius};
    out.half = Lanes{shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z, 0.0f};
    // The frame's rows come from its columns by a transpose. The last column is read from one float before
    // it, so every read stays inside the matrix.
    const Lanes column0 = at(&shape.axes[0][0]), column1 = at(&shape.axes[1][0]), column2 = at(&shape.axes[1][2]);
    const Lanes xy = __builtin_shufflevector(column0, column1, 0, 4, 1, 5);
    const Lanes z = __builtin_shufflevector(column0, column1, 2, 6, 2, 6);
    out.rowX = __builtin_shufflevector(xy, column2, 0, 1, 5, 5);
    out.rowY = __builtin_shufflevector(xy, column2, 2, 3, 6, 6);
    out.rowZ = __builtin_shufflevector(z, column2, 0, 1, 7, 7);
    return out;
  }

  // ColliderShape::entryFraction of the shape these rows were made of.
  float entryFraction(glm::vec3 a, glm::vec3 b) const {
    using shape_lanes::Lanes;
    if (sphere) {
      const glm::vec3 d = b - a;
      const glm::vec3 m = a - glm::vec3(center[0], center[1], center[2]);
      const float radius = center[3];
      const float c = glm::dot(m, m) - radius * radius;
      const float half = glm::dot(m, d);
      // Inside already, or on the surface and leaving.
      if (c < 0.0f || (c == 0.0f && half >= 0.0f)) return ColliderShape::kNoEntry;
      const float dd = glm::dot(d, d);
      if (dd == 0.0f) return ColliderShape::kNoEntry;
      const float disc = half * half - dd * c;
      if (disc < 0.0f) return ColliderShape::kNoEntry;
      const float t = (-half - std::sqrt(disc)) / dd;
      if (!(t >= 0.0f && t <= 1.0f)) return ColliderShape::kNoEntry;  // written so a NaN misses
      return t;
    }

    // Slabs in the box's own frame, the three axes side by side in lanes and without branches: a particle's
    // step near a car mostly hits, so the early outs of a slab at a time would be guessed wrong as often as
    // right. Each lane sums as the row-vector product (a - center) * axes does, in its order, so the answers
    // are those of the plain slab test to the bit. The fourth lane is left out of the answer.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const glm::vec3 m = a - glm::vec3(center[0], center[1], center[2]);
    const glm::vec3 step = b - a;
    const Lanes from = (rowX * m.x + rowY * m.y) + rowZ * m.z;
    const Lanes along = (rowX * step.x + rowY * step.y) + rowZ * step.z;
    // Parallel to a slab (along == 0) needs no case of its own: inside it the slab's fractions are -inf and
    // +inf, outside both have one sign and the step never gets in, and on its faces one is 0 * inf, a NaN.
    const Lanes inv = 1.0f / along;
    const Lanes t0 = (-half - from) * inv;
    const Lanes t1 = (half - from) * inv;
    const Lanes nearSide = t0 > t1 ? t1 : t0;
    const Lanes farSide = t0 > t1 ? t0 : t1;
    // Running from -inf and +inf, std::max and std::min pass over a NaN: it sets no limit.
    const float enter = std::max(std::max(std::max(-kInf, nearSide[0]), nearSide[1]), nearSide[2]);
    const float leave = std::min(std::min(std::min(kInf, farSide[0]), farSide[1]), farSide[2]);
    if (enter > leave) return ColliderShape::kNoEntry;
    if (!(enter >= 0.0f && enter <= 1.0f)) return ColliderShape::kNoEntry;  // written so a NaN misses
    return enter;
  }
};

inline float ColliderShape::entryFraction(glm::vec3 a, glm::vec3 b) const {
  return EntryRows::of(*this).entryFraction(a, b);
}

}  // namespace engine
