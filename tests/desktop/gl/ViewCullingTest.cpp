// Built only with the desktop front end (a build without it has none of this to test).
#ifdef WASHDAY_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "desktop/gl/ViewCulling.h"

namespace {

// A camera at the origin looking down -z, 60 degrees high, 16:9, 0.1 to 100 m.
TEST(ViewCulling, OnlyBoxesWhollyOutsideTheViewAreLeftOut) {
  const glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
  struct Case {
    const char* what;
    glm::vec3 min, max;
    bool outside;
  };
  const Case cases[] = {
      {"ahead", {-1, -1, -11}, {1, 1, -9}, false},
      {"behind the camera", {-1, -1, 5}, {1, 1, 7}, true},
      {"far off to the left", {-40, -1, -11}, {-30, 1, -9}, true},
      {"above the view", {-1, 20, -11}, {1, 22, -9}, true},
      {"beyond the far plane", {-1, -1, -130}, {1, 1, -120}, true},
      {"poking in from the left", {-40, -1, -11}, {-5, 1, -9}, false},
      {"across the near plane", {-1, -1, -1}, {1, 1, 1}, false},
      {"around the camera", {-50, -50, -50}, {50, 50, 50}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(desktop::outsideView(viewProj, c.min, c.max), c.outside) << c.what;
  // The model matrix is part of what the box goes through.
  const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), glm::vec3(0, 1, 0));
  EXPECT_TRUE(desktop::outsideView(viewProj * turned, {-1, -1, -11}, {1, 1, -9}));
}

}  // namespace

#endif
