#include <gtest/gtest.h>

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

}  // namespace
