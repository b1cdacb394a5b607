#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "engine/physics/ColliderShape.h"

using engine::ColliderShape;

namespace {

// GLM takes w first by default, so this is the identity rotation.
const glm::quat kNoTurn{1.0f, 0.0f, 0.0f, 0.0f};
glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

struct SegmentCase {
  const char* label;
  ColliderShape shape;
  glm::vec3 a, b;
  std::optional<float> entry;  // expected fraction, or no entry
};

struct OverlapCase {
  const char* label;
  ColliderShape a, b;
  bool overlap;
};

}  // namespace

TEST(ColliderShape, SegmentEntryTable) {
  // The box is given by half extents, so 0.5 makes a cube from -0.5 to 0.5 on each axis.
  const ColliderShape unitBox = ColliderShape::box(glm::vec3(0), kNoTurn, glm::vec3(0.5f));
  // A 2 x 2 x 0.2 plate turned 45 degrees about y, centred at the origin.
  const ColliderShape turnedPlate = ColliderShape::box(glm::vec3(0), yaw(45), glm::vec3(1.0f, 1.0f, 0.1f));
  const ColliderShape ball = ColliderShape::sphere(glm::vec3(0, 0, 3), 1.0f);
  // In the first row the segment is 4 m long and meets the face at z = -0.5 after 1 m, hence 0.25.
  // The turned plate reaches only (1 + 0.1) * 0.707 = 0.78 along z, so the line at z = 1 passes
  // it.
  const std::vector<SegmentCase> cases = {
      {"box face hit at a quarter", unitBox, {0, 0, -1.5f}, {0, 0, 2.5f}, 0.25f},
      {"box missed beside", unitBox, {0.6f, 0, -2}, {0.6f, 0, 2}, std::nullopt},
      {"box stopped short", unitBox, {0, 0, -2}, {0, 0, -0.6f}, std::nullopt},
      {"start inside the box does not enter", unitBox, {0, 0, 0}, {0, 0, 3}, std::nullopt},
      {"parallel to a face, inside its slab", unitBox, {-2, 0.2f, 0.2f}, {2, 0.2f, 0.2f}, 0.375f},
      {"parallel to a face, outside its slab", unitBox, {-2, 0.7f, 0.2f}, {2, 0.7f, 0.2f}, std::nullopt},
      // Along x the turned plate's face is at |x| = 0.1 * sqrt(2) from its centre line.
      {"turned plate hit off its axis", turnedPlate, {-2, 0, 0}, {2, 0, 0}, 0.5f - 0.1f * 1.41421356f / 4.0f},
      {"turned plate missed past its corner", turnedPlate, {-2, 0, 1.0f}, {2, 0, 1.0f}, std::nullopt},
      {"sphere hit head on", ball, {0, 0, 0}, {0, 0, 4}, 0.5f},
      {"sphere grazed outside", ball, {1.01f, 0, 0}, {1.01f, 0, 6}, std::nullopt},
      {"start inside the sphere does not enter", ball, {0, 0, 3}, {0, 0, 9}, std::nullopt},
      {"moving away from the sphere", ball, {0, 0, 1.5f}, {0, 0, -3}, std::nullopt},
      {"zero-length step outside", ball, {0, 0, 0}, {0, 0, 0}, std::nullopt},
  };
  for (const SegmentCase& c : cases) {
    const std::optional<float> got = c.shape.segmentEntry(c.a, c.b);
    // Stops the test on a mismatch, so that the expected entry is known to hold a value wherever a
    // result is compared with it.
    ASSERT_EQ(got.has_value(), c.entry.has_value()) << c.label;
    if (got) {
      EXPECT_NEAR(*got, *c.entry, 1e-5f) << c.label;
    }
  }
}

TEST(ColliderShape, OverlapTable) {
  const ColliderShape box = ColliderShape::box(glm::vec3(0), kNoTurn, glm::vec3(1.0f));
  // Touching counts as overlap: faces at 1 and at 2 - 1 = 1 meet. The turned box near the corner
  // is 3.25 from the centre along the diagonal, more than the 1.41 + 1 the two boxes cover. The
  // ball at the corner is 0.6 * 1.73 = 1.04 away from it, just over its radius.
  const std::vector<OverlapCase> cases = {
      {"boxes apart", box, ColliderShape::box({2.1f, 0, 0}, kNoTurn, glm::vec3(1)), false},
      {"boxes touching", box, ColliderShape::box({2.0f, 0, 0}, kNoTurn, glm::vec3(1)), true},
      // Their bounds overlap, yet a face of the turned box separates them.
      {"turned box near a corner", box, ColliderShape::box({2.3f, 0, 2.3f}, yaw(45), glm::vec3(1)), false},
      {"turned box corner inside", box, ColliderShape::box({1.9f, 0, 0}, yaw(45), glm::vec3(1)), true},
      {"sphere at a box corner, clear", box, ColliderShape::sphere({1.6f, 1.6f, 1.6f}, 1.0f), false},
      {"sphere on a box face", box, ColliderShape::sphere({1.9f, 0, 0}, 1.0f), true},
      {"spheres apart", ColliderShape::sphere({0, 0, 0}, 1), ColliderShape::sphere({0, 2.01f, 0}, 1), false},
      {"spheres overlapping", ColliderShape::sphere({0, 0, 0}, 1), ColliderShape::sphere({0, 1.9f, 0}, 1), true},
  };
  for (const OverlapCase& c : cases) {
    EXPECT_EQ(engine::shapesOverlap(c.a, c.b), c.overlap) << c.label;
    // The answer must not depend on the order of the arguments, although mixed pairs such as box
    // and sphere arrive here in both orders.
    EXPECT_EQ(engine::shapesOverlap(c.b, c.a), c.overlap) << c.label << " (swapped)";
  }
}

namespace {

// The slab test one axis at a time with early outs, as the plain textbook form: the entry test must give
// the same fraction to the bit, or a miss where this misses.
float plainBoxEntry(const ColliderShape& s, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 p = (a - s.center) * s.axes;
  const glm::vec3 d = (b - a) * s.axes;
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  for (int k = 0; k < 3; ++k) {
    const float h = s.halfExtents[k];
    if (d[k] == 0.0f) {
      if (p[k] < -h || p[k] > h) return ColliderShape::kNoEntry;
      continue;
    }
    const float inv = 1.0f / d[k];
    float t0 = (-h - p[k]) * inv;
    float t1 = (h - p[k]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) enter = t0;
    if (t1 < leave) leave = t1;
    if (enter > leave) return ColliderShape::kNoEntry;
  }
  if (!(enter >= 0.0f && enter <= 1.0f)) return ColliderShape::kNoEntry;
  return enter;
}

uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

}  // namespace

TEST(ColliderShape, BoxEntryIsThePlainSlabTestToTheBit) {
  const ColliderShape unit = ColliderShape::box(glm::vec3(0), kNoTurn, glm::vec3(0.5f));
  const ColliderShape turned = ColliderShape::box(glm::vec3(1, 2, 3), glm::quat(glm::radians(glm::vec3(30, -50, 70))),
                                                  glm::vec3(0.4f, 1.1f, 0.05f));
  const float justOut = std::nextafter(0.5f, 1.0f);
  const float tiny = 1e-40f;  // a subnormal step: its inverse is infinite
  struct Graze {
    const char* label;
    glm::vec3 a, b;
  };
  // Steps along faces, through edges and corners, starting or ending on the surface, and with a zero or
  // vanishing component: where lanes side by side could part from one slab at a time.
  const std::vector<Graze> grazes = {
      {"along the top face", {-1, 0.5f, 0}, {1, 0.5f, 0}},
      {"a hair above the top face", {-1, justOut, 0}, {1, justOut, 0}},
      {"through an edge", {-1, -1, 0}, {1, 1, 0}},
      {"along an edge", {-1, 0.5f, 0.5f}, {1, 0.5f, 0.5f}},
      {"through a corner", {-1, -1, -1}, {1, 1, 1}},
      {"to a corner and stopping there", {-1, -1, -1}, {-0.5f, -0.5f, -0.5f}},
      {"ending on the face", {-1, 0, 0}, {-0.5f, 0, 0}},
      {"starting on the face, going in", {-0.5f, 0, 0}, {0, 0, 0}},
      {"starting on the face, going out", {-0.5f, 0, 0}, {-1, 0, 0}},
      {"standing still on the face", {-0.5f, 0, 0}, {-0.5f, 0, 0}},
      {"subnormal sideways, on the face's plane", {-1, 0.5f, 0}, {1, 0.5f + tiny, 0}},
      {"subnormal sideways, inside", {-1, 0.25f, 0}, {1, 0.25f + tiny, 0}},
      {"subnormal only", {-0.5f, 0, 0}, {-0.5f + tiny, 0, 0}},
      {"grazing the corner from outside", {-1, justOut, -1}, {1, justOut, 1}},
  };
  for (const ColliderShape* shape : {&unit, &turned}) {
    for (const Graze& g : grazes) {
      // The same steps carried into the turned box's frame.
      const glm::vec3 a = shape->center + shape->axes * (g.a * shape->halfExtents * 2.0f);
      const glm::vec3 b = shape->center + shape->axes * (g.b * shape->halfExtents * 2.0f);
      const glm::vec3 from = shape == &unit ? g.a : a, to = shape == &unit ? g.b : b;
      EXPECT_EQ(bits(shape->entryFraction(from, to)), bits(plainBoxEntry(*shape, from, to)))
          << g.label << (shape == &unit ? " (unit box)" : " (turned box)");
    }
  }
  // Boxes with a face on the plane x = 0, so a subnormal step across x survives the sums: 0 * inf there,
  // on the side entered (a box at +x) and on the side left (a box at -x).
  const ColliderShape atPlusX = ColliderShape::box(glm::vec3(0.5f, 0, 0), kNoTurn, glm::vec3(0.5f));
  const ColliderShape atMinusX = ColliderShape::box(glm::vec3(-0.5f, 0, 0), kNoTurn, glm::vec3(0.5f));
  const std::vector<std::pair<const ColliderShape*, Graze>> alongZero = {
      {&atPlusX, {"subnormal drift on the near face, sweeping across it", {0, -1, 0}, {tiny, 1, 0}}},
      {&atPlusX, {"subnormal drift into the near face", {0, 0, 0}, {tiny, 0, 0}}},
      {&atMinusX, {"subnormal drift on the far face, past a corner", {0, -1, 0.4f}, {tiny, 1, 1.4f}}},
  };
  for (const auto& [box, g] : alongZero) {
    EXPECT_EQ(bits(box->entryFraction(g.a, g.b)), bits(plainBoxEntry(*box, g.a, g.b))) << g.label;
  }
  // And many short steps near turned boxes, some along an axis, some ending on a face.
  std::mt19937 rng(77);
  std::uniform_real_distribution<float> unitRange(-1.0f, 1.0f), size(0.05f, 2.0f), angle(-180.0f, 180.0f);
  int hits = 0;
  for (int i = 0; i < 20000; ++i) {
    const glm::quat turn(glm::radians(glm::vec3(angle(rng), angle(rng), angle(rng))));
    const ColliderShape box = ColliderShape::box(glm::vec3(unitRange(rng), unitRange(rng), unitRange(rng)),
                                                 i % 4 == 0 ? kNoTurn : turn, glm::vec3(size(rng), size(rng), size(rng)));
    glm::vec3 a = box.center + glm::vec3(unitRange(rng), unitRange(rng), unitRange(rng)) * 2.5f;
    glm::vec3 b = a + glm::vec3(unitRange(rng), unitRange(rng), unitRange(rng));
    if (i % 3 == 0) b[i % 9 / 3] = a[i % 9 / 3];
    if (i % 7 == 0) b = box.closestPoint(b);
    const float want = plainBoxEntry(box, a, b);
    hits += want == ColliderShape::kNoEntry ? 0 : 1;
    ASSERT_EQ(bits(box.entryFraction(a, b)), bits(want)) << i;
  }
  EXPECT_GT(hits, 2000);
}
