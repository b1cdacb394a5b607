#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "tests/support/SceneTest.h"

namespace {

using engine::GameObject;
using engine::Scene;

class FollowCameraTest : public testing_support::SceneTest {
 protected:
  // A player at the origin facing `yaw` degrees, the camera following it; `extra` adds to the scene.
  void build(float yaw, const std::function<void(Scene&)>& extra = {}) {
    open([&](Scene& s) {
      player = &s.createObject("Player");
      player->transform().setLocalYaw(yaw);
      GameObject& cam = s.createObject("Cam");
      cam.setTag("MainCamera");
      camera = &cam.addComponent<engine::Camera>();
      follow = &cam.addComponent<engine::FollowCamera>();
      follow->target = player;
      if (extra) extra(s);
    });
  }
  bool inView(glm::vec3 p) const {
    const glm::vec3 v = camera->worldToViewport(p);
    return v.z > camera->nearClip && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
  }
  glm::vec3 eye() const { return follow->transform().position(); }

  GameObject* player = nullptr;
  engine::Camera* camera = nullptr;
  engine::FollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTest, StartsBehindTheFacingThenSwingsRoundWithALag) {
  build(90.0f);
  step();
  // Facing +x: the camera stands back along -x, raised, looking at the player.
  EXPECT_NEAR(glm::distance(eye(), glm::vec3(-follow->distance, follow->height, 0.0f)), 0.0f, 1e-3f);
  EXPECT_TRUE(inView(player->transform().position() + glm::vec3(0, 1, 0)));

  player->transform().setLocalYaw(-90.0f);
  step();
  // One frame later it has only begun to swing round...
  EXPECT_LT(eye().x, 0.0f);
  step(240);
  // ...and in the end it stands behind the new facing.
  EXPECT_NEAR(glm::distance(eye(), glm::vec3(follow->distance, follow->height, 0.0f)), 0.0f, 0.05f);

  engine::destroy(*player);
  const glm::vec3 before = eye();
  step();
  EXPECT_EQ(eye(), before);
}

// A bus-sized box the resting view cannot hold (off to the side, or across the way just ahead): the camera
// turns and pulls back until the whole box and the player are in the picture.
TEST_F(FollowCameraTest, TurnsAndPullsBackToFrameTheFocus) {
  struct Case {
    const char* what;
    glm::vec3 at, lo, hi;
  };
  const Case cases[] = {
      {"off to the side", {6.0f, 0.0f, 2.0f}, {-1.2f, 0.0f, -5.0f}, {1.2f, 3.2f, 5.0f}},
      {"across the way", {0.0f, 0.0f, 2.5f}, {-8.0f, 0.0f, -1.2f}, {8.0f, 3.2f, 1.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* bus = nullptr;
    build(0.0f, [&](Scene& s) {
      bus = &s.createObject("Bus");
      bus->transform().setPosition(c.at);
    });
    auto allIn = [&] {
      bool all = inView(glm::vec3(0.0f)) && inView(glm::vec3(0.0f, 1.9f, 0.0f));
      for (int k = 0; k < 8; ++k) {
        all = all && inView(c.at + glm::vec3(k & 1 ? c.hi.x : c.lo.x, k & 2 ? c.hi.y : c.lo.y, k & 4 ? c.hi.z : c.lo.z));
      }
      return all;
    };
    step(120);
    EXPECT_FALSE(allIn());
    follow->setFocus(bus, c.lo, c.hi);
    step(240);
    EXPECT_TRUE(allIn());
  }
}

// Walls in the way of the resting place: the camera rises over a low one, comes in under a high one,
// and never stands inside one or with one between it and the player.
TEST_F(FollowCameraTest, NeverLooksThroughAWall) {
  struct Case {
    const char* what;
    glm::vec3 wallSize;
    bool rises;
  };
  const Case cases[] = {
      {"a fence behind the player", {20.0f, 1.2f, 0.2f}, true},
      {"a tall wall behind the player", {20.0f, 40.0f, 0.2f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* wall = nullptr;
    build(0.0f, [&](Scene& s) {
      wall = &s.createObject("Wall");
      wall->transform().setPosition({0.0f, 0.5f * c.wallSize.y, -3.0f});
      wall->addComponent<engine::BoxCollider>(glm::vec3(0.0f), c.wallSize);
    });
    step(60);
    const auto* physics = engine().system<engine::PhysicsSystem>();
    ASSERT_NE(physics, nullptr);
    const glm::vec3 head(0.0f, 1.6f, 0.0f);
    EXPECT_FALSE(physics->world().firstSolidHit(head, eye()).has_value());
    if (c.rises) {
      EXPECT_GT(eye().y, follow->height);
      EXPECT_LT(eye().z, -3.0f);
    } else {
      EXPECT_GT(eye().z, -3.0f);
    }
    EXPECT_TRUE(inView(head));
  }
}

// The player stands still while a wall comes between it and the resting camera: the camera still moves clear.
TEST_F(FollowCameraTest, AWallArrivingAtRestIsSeen) {
  struct Case {
    const char* what;
    bool builtLater;
  };
  const Case cases[] = {{"a wall slides in", false}, {"a wall is built", true}};
  // Tall enough to cut the line from the player's head to the resting eye.
  const glm::vec3 wallSize(20.0f, 3.0f, 0.2f);
  const glm::vec3 wallAt(0.0f, 1.5f, -3.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* wall = nullptr;
    build(0.0f, [&](Scene& s) {
      if (c.builtLater) return;
      wall = &s.createObject("Wall");
      wall->transform().setPosition(wallAt + glm::vec3(0.0f, 0.0f, -50.0f));
      wall->addComponent<engine::BoxCollider>(glm::vec3(0.0f), wallSize);
    });
    step(120);
    const glm::vec3 rest = eye();
    if (c.builtLater) {
      wall = &player->scene().createObject("Wall");
      wall->addComponent<engine::BoxCollider>(glm::vec3(0.0f), wallSize);
    }
    wall->transform().setPosition(wallAt);
    step(60);
    const auto* physics = engine().system<engine::PhysicsSystem>();
    ASSERT_NE(physics, nullptr);
    EXPECT_NE(eye(), rest);
    EXPECT_FALSE(physics->world().firstSolidHit(glm::vec3(0.0f, 1.6f, 0.0f), eye()).has_value());
  }
}

}  // namespace
