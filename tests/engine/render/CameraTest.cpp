/*
 * Checks how the main camera is chosen and how world points map to the picture. Each test builds
 * its scene inside open and queries the camera afterwards. Viewport x and y run from 0 to 1 with
 * 0.5 in the middle, and z is the depth in front of the eye.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/render/ViewFraming.h"
#include "tests/support/SceneTest.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Scene;

class CameraTest : public testing_support::SceneTest {};

struct MainCase {
  const char* what;
  // Builds cameras; returns the name of the object whose camera is main ("" for none).
  std::function<std::string(Scene&)> build;
};

// Returns the object so that a case can switch it off or reach its camera in the same expression.
GameObject& cameraObject(Scene& s, const std::string& name, const std::string& tag, GameObject* parent = nullptr) {
  GameObject& o = s.createObject(name, parent);
  o.setTag(tag);
  o.addComponent<Camera>();
  return o;
}

TEST_F(CameraTest, MainIsFirstEnabledCameraOnActiveTaggedObject) {
  const MainCase cases[] = {
      {"tagged camera", [](Scene& s) { cameraObject(s, "Cam", "MainCamera"); return std::string("Cam"); }},
      {"untagged camera", [](Scene& s) { cameraObject(s, "Cam", "Untagged"); return std::string(); }},
      {"no camera on the tagged object",
       [](Scene& s) { s.createObject("Cam").setTag("MainCamera"); return std::string(); }},
      {"inactive object",
       [](Scene& s) { cameraObject(s, "Cam", "MainCamera").setActive(false); return std::string(); }},
      {"inactive parent",
       [](Scene& s) {
         GameObject& rig = s.createObject("Rig");
         cameraObject(s, "Cam", "MainCamera", &rig);
         // Cam itself stays active, so the lookup has to heed the parent's state as well.
         rig.setActive(false);
         return std::string();
       }},
      {"disabled camera skipped for the next",
       [](Scene& s) {
         // The lookup must pass over two objects here: Off for its disabled camera, then Other for
         // its tag.
         cameraObject(s, "Off", "MainCamera").getComponent<Camera>()->setEnabled(false);
         cameraObject(s, "Other", "Untagged");
         cameraObject(s, "On", "MainCamera");
         return std::string("On");
       }},
      {"first of two", [](Scene& s) {
         cameraObject(s, "One", "MainCamera");
         cameraObject(s, "Two", "MainCamera");
         return std::string("One");
       }},
  };
  for (const MainCase& c : cases) {
    std::string expected;
    // Cases that expect no camera follow ones that leave a main camera, so they pass only if the
    // earlier scene no longer counts.
    open([&](Scene& s) { expected = c.build(s); });
    Camera* cam = Camera::main(engine());
    // No main camera is turned into an empty name, the same value build returns for none.
    EXPECT_EQ(cam ? cam->gameObject().name() : std::string(), expected) << c.what;
  }
}

TEST_F(CameraTest, MainReadsNullOnceDestroyed) {
  GameObject* cam = nullptr;
  open([&](Scene& s) { cam = &cameraObject(s, "Cam", "MainCamera"); });
  // Without this check the null below could pass merely because there was never a main camera.
  ASSERT_NE(Camera::main(engine()), nullptr);
  // No frame is stepped before the next lookup, so the destroyed camera must drop out at once.
  engine::destroy(*cam);
  EXPECT_EQ(Camera::main(engine()), nullptr);
}

TEST_F(CameraTest, WorldToViewportKeepsRightUpAndDepth) {
  Camera* cam = nullptr;
  open([&](Scene& s) {
    GameObject& o = cameraObject(s, "Cam", "MainCamera");
    o.transform().setPosition({0.0f, 0.0f, -10.0f});
    cam = o.getComponent<Camera>();
  });
  struct Case {
    glm::vec3 world;
    float x, y, z;  // expected; NAN where only a side is checked
    int sideX, sideY;
  };
  // The eye is at z -10 looking along +z, so depth is world z plus 10: 5 gives 15, and -20, behind
  // the eye, gives -10.
  const Case cases[] = {
      {{0, 0, 0}, 0.5f, 0.5f, 10.0f, 0, 0},
      {{3, 0, 0}, NAN, 0.5f, 10.0f, +1, 0},
      {{-3, 0, 0}, NAN, 0.5f, 10.0f, -1, 0},
      {{0, 2, 5}, 0.5f, NAN, 15.0f, 0, +1},
      {{0, 0, -20}, 0.5f, 0.5f, -10.0f, 0, 0},
  };
  for (const Case& c : cases) {
    const glm::vec3 v = cam->worldToViewport(c.world);
    SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
    EXPECT_NEAR(v.z, c.z, 1e-4f);
    // A side of 0 asks for the exact value; the other cases hold NAN, which would fail any near
    // comparison.
    if (c.sideX == 0) {
      EXPECT_NEAR(v.x, c.x, 1e-4f);
    }
    if (c.sideX > 0) {
      EXPECT_GT(v.x, 0.5f);
    }
    if (c.sideX < 0) {
      EXPECT_LT(v.x, 0.5f);
    }
    if (c.sideY == 0) {
      EXPECT_NEAR(v.y, c.y, 1e-4f);
    }
    if (c.sideY > 0) {
      EXPECT_GT(v.y, 0.5f);
    }
  }
  // A point on the edge of the vertical field of view lands on the top edge.
  const float half = glm::radians(cam->fieldOfView * 0.5f);
  // The point is 10 ahead of the eye, so its height there is 10 times the tangent of the half
  // angle.
  EXPECT_NEAR(cam->worldToViewport({0.0f, 10.0f * std::tan(half), 0.0f}).y, 1.0f, 1e-4f);
}

// What the picture shows is what the framing checks measure: on an upright phone the drawn top edge and a
// point at the drawn side edge land on the picture's edges, so the camera never frames by a narrower view.
TEST_F(CameraTest, TheDrawnViewIsTheFramingsViewOnEveryScreenShape) {
  Camera* cam = nullptr;
  open([&](Scene& s) { cam = cameraObject(s, "Cam", "MainCamera").getComponent<Camera>(); });
  ASSERT_NE(cam, nullptr);
  for (float aspect : {16.0f / 9.0f, 1.0f, 0.75f, 9.0f / 19.5f}) {
    SCOPED_TRACE(aspect);
    cam->aspect = aspect;
    // The tangent is the picture's half height per unit of depth, and times aspect its half width.
    // At depth 10 and aspect 0.75 the side point is at x = 7.5 t.
    const float t = engine::drawnHalfHeightTangent(cam->fieldOfView, aspect);
    EXPECT_NEAR(cam->worldToViewport({0.0f, 10.0f * t, 10.0f}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(cam->worldToViewport({10.0f * t * aspect, 0.0f, 10.0f}).x, 1.0f, 1e-4f);
  }
}

}  // namespace
