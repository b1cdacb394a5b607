#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/ViewFraming.h"

namespace {

// Looking along +z from the origin with a square picture 90 degrees wide: at 10 m the picture is 20 m across.
TEST(ViewFraming, ShareIsTheLargerProjectedSpanClippedToThePicture) {
  engine::ViewPose view;
  view.eye = glm::vec3(0.0f);
  view.look = glm::vec3(0.0f, 0.0f, 1.0f);
  view.fieldOfView = 90.0f;
  view.aspect = 1.0f;
  struct Case {
    const char* what;
    std::vector<glm::vec3> points;
    float share;
  };
  const std::vector<Case> cases = {
      {"ahead, wider than tall", {{-1.0f, -0.5f, 10.0f}, {1.0f, 0.5f, 10.0f}}, 0.1f},
      {"taller than wide", {{0.0f, -3.0f, 10.0f}, {1.0f, 3.0f, 10.0f}}, 0.3f},
      {"half out at the right", {{5.0f, 0.0f, 10.0f}, {20.0f, 0.0f, 10.0f}}, 0.25f},
      {"larger than the picture", {{-50.0f, 0.0f, 10.0f}, {50.0f, 0.0f, 10.0f}}, 1.0f},
      {"behind the camera", {{-1.0f, 0.0f, -5.0f}, {1.0f, 0.0f, -5.0f}}, 0.0f},
      // Cut at the near plane, the part in front runs from the right edge to 2 m at 5 m.
      {"through the near plane", {{0.0f, 0.0f, -5.0f}, {2.0f, 0.0f, 5.0f}}, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(engine::viewShare(view, c.points), c.share, 1e-3f);
  }
}

// An upright phone must still see the vehicle beside the player: the view widens on screens narrower
// than square instead of showing a slot (the camera draws with the same angle, see CameraTest).
TEST(ViewFraming, AnUprightScreenSeesToTheSidesAndTheFramingAgreesWithThePicture) {
  struct Case {
    const char* what;
    float aspect;
    float halfHeightTangent;  // as drawn, for a 60 degree view
  };
  const float t30 = std::tan(glm::radians(30.0f));
  const std::vector<Case> cases = {
      {"desktop 16:9", 16.0f / 9.0f, t30},
      {"square", 1.0f, t30},
      {"tablet upright 3:4", 0.75f, t30 / 0.75f},
      {"phone upright 9:19.5", 9.0f / 19.5f, std::tan(glm::radians(50.0f))},
  };
  // 5 m ahead and 2.2 m aside (24 degrees), eye height: a car's corner next to the player.
  const std::vector<glm::vec3> aside = {{2.2f, 0.0f, 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float t = engine::drawnHalfHeightTangent(60.0f, c.aspect);
    EXPECT_NEAR(t, c.halfHeightTangent, 1e-4f);
    EXPECT_GE(t * c.aspect, std::tan(glm::radians(24.5f))) << "the side of the yard is cut away";
    engine::ViewPose view;
    view.look = glm::vec3(0.0f, 0.0f, 1.0f);
    view.fieldOfView = 60.0f;
    view.aspect = c.aspect;
    EXPECT_TRUE(engine::allInView(view, aside));
    EXPECT_NEAR(engine::viewShare(view, std::vector<glm::vec3>{{0.0f, -10.0f * t, 10.0f}, {0.0f, 10.0f * t, 10.0f}}),
                1.0f, 1e-3f);
  }
  // A narrower zoom keeps widening in proportion on an upright screen, so zooming in still zooms.
  EXPECT_LT(engine::drawnHalfHeightTangent(30.0f, 0.5f), engine::drawnHalfHeightTangent(40.0f, 0.5f));
}

}  // namespace
