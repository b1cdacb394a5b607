/*
 * Tests the collision geometry on its own, without an engine or a scene: where a segment first
 * enters a box or a ball, and whether two shapes overlap. Both tests walk a table of labelled
 * cases. An entry is a fraction of the way from a to b, not a distance, and a case without one
 * expects that the segment does not enter.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <optional>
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
