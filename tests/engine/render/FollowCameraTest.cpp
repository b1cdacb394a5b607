#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/CameraLookSettings.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraObstacle.h"
#include "engine/render/CameraSurroundings.h"
#include "engine/render/FollowCamera.h"
#include "tests/support/SceneTest.h"

namespace {

using engine::GameObject;
using engine::Scene;

class FollowCameraTest : public testing_support::SceneTest {
 protected:
  // A player at `at` facing `yaw` degrees, the camera following it; `extra` adds to the scene.
  void build(float yaw, const std::function<void(Scene&)>& extra = {}, glm::vec3 at = glm::vec3(0.0f)) {
    open([&](Scene& s) {
      player = &s.createObject("Player");
      player->transform().setPosition(at);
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
  // What the camera must keep out of, with the character's collider as the motor has it.
  engine::CameraSurroundings surroundings() {
    engine::CameraSurroundings around;
    around.refresh(engine(), engine::CameraBody{player->transform().position()});
    return around;
  }

  GameObject* player = nullptr;
  engine::Camera* camera = nullptr;
  engine::FollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTest, StandsOverTheShoulderThenSwingsRoundWithALag) {
  build(90.0f);
  step();
  // Facing +x: the camera stands back along -x, raised, off to one side; the character is in the picture
  // but off its middle, about a third from an edge.
  EXPECT_LT(eye().x, -1.0f);
  EXPECT_GT(eye().y, follow->head().y);
  const glm::vec3 at = camera->worldToViewport(follow->head());
  EXPECT_TRUE(inView(follow->head()));
  EXPECT_GT(std::abs(at.x - 0.5f), 0.1f);
  EXPECT_LT(std::abs(at.x - 0.5f), 0.3f);
  // The point ahead where the jet lands is not behind the character.
  EXPECT_TRUE(surroundings().clearLine(eye(), glm::vec3(4.0f, 0.8f, 0.0f)));

  player->transform().setLocalYaw(-90.0f);
  step();
  // One frame later it has only begun to swing round...
  EXPECT_LT(eye().x, 0.0f);
  step(240);
  // ...and in the end it stands behind the new facing.
  EXPECT_GT(eye().x, 1.0f);

  engine::destroy(*player);
  const glm::vec3 before = eye();
  step();
  EXPECT_EQ(eye(), before);
}

// Yards where the resting place is taken: the camera is never inside anything, never nearer than 1.2 m to
// the head, and sees where the jet lands on the vehicle ahead.
TEST_F(FollowCameraTest, KeepsTheLandingPointInSightInEveryYard) {
  struct Solid {
    glm::vec3 at, size;
    bool cameraOnly = false;  // drawn but stops nothing but cameras (a tree crown: a ball of radius size.x)
  };
  struct Case {
    const char* what;
    glm::vec3 playerAt;
    float facing;
    std::vector<Solid> solids;
  };
  // The vehicle is a box 3 m ahead of the player in each yard; the jet lands on its near face.
  const std::vector<Case> cases = {
      {"open yard", {0.0f, 0.0f, 0.0f}, 0.0f, {}},
      {"vehicle against a wall, player backed to a fence", {0.0f, 0.0f, 0.0f}, 0.0f,
       {{{0.0f, 2.0f, 6.5f}, {20.0f, 4.0f, 0.3f}}, {{0.0f, 0.55f, -1.2f}, {20.0f, 1.1f, 0.12f}}}},
      {"under a roof", {0.0f, 0.0f, 0.0f}, 0.0f, {{{0.0f, 3.9f, 1.0f}, {7.6f, 1.4f, 9.0f}}}},
      {"beside a tree", {0.0f, 0.0f, 0.0f}, 0.0f,
       {{{-1.6f, 1.5f, -2.0f}, {0.35f, 3.0f, 0.35f}}, {{-1.6f, 3.3f, -2.0f}, {1.5f, 0.0f, 0.0f}, true},
        {{1.6f, 1.5f, -2.0f}, {0.35f, 3.0f, 0.35f}}, {{1.6f, 3.3f, -2.0f}, {1.5f, 0.0f, 0.0f}, true}}},
      // The depot corner: a van between the player and the depot, the garage wall at the player's back.
      {"the depot", {-9.0f, 0.0f, 3.5f}, 0.0f,
       {{{-9.0f, 1.6f, 11.6f}, {7.0f, 3.2f, 5.0f}},
        {{-9.0f, 3.9f, 11.6f}, {7.6f, 1.4f, 5.6f}},
        {{-9.0f, 1.4f, 1.6f}, {6.0f, 2.8f, 0.4f}},
        {{-11.5f, 0.5f, 3.0f}, {1.0f, 1.0f, 1.0f}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* vehicle = nullptr;
    build(
        c.facing,
        [&](Scene& s) {
          vehicle = &s.createObject("Vehicle");
          vehicle->transform().setPosition(c.playerAt + glm::vec3(0.0f, 0.8f, 4.0f));
          vehicle->addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(4.0f, 1.6f, 2.0f));
          for (const Solid& solid : c.solids) {
            GameObject& o = s.createObject("Solid");
            o.transform().setPosition(solid.at);
            if (solid.cameraOnly) o.addComponent<engine::CameraObstacle>(engine::CameraObstacle::Kind::Sphere, solid.size);
            else o.addComponent<engine::BoxCollider>(glm::vec3(0.0f), solid.size);
          }
        },
        c.playerAt);
    const glm::vec3 landing = c.playerAt + glm::vec3(0.3f, 1.0f, 3.0f);
    follow->setFocus(vehicle, glm::vec3(-2.0f, -0.8f, -1.0f), glm::vec3(2.0f, 0.8f, 1.0f));
    follow->setAim(landing, vehicle);
    for (int frame = 0; frame < 120; ++frame) {
      step();
      engine::CameraSurroundings around = surroundings();
      ASSERT_TRUE(around.roomAt(eye(), 0.01f)) << "frame " << frame << " eye " << eye().x << "," << eye().y << "," << eye().z;
      ASSERT_GE(glm::distance(eye(), follow->head()), 1.2f) << "frame " << frame;
      // Never a frame seen from behind a wall or a roof, easing included.
      ASSERT_TRUE(around.clearLine(follow->head(), eye(), nullptr, false)) << "frame " << frame;
    }
    EXPECT_TRUE(surroundings().clearLine(eye(), landing, vehicle));
    EXPECT_TRUE(inView(landing));
  }
}

// A tall wall close behind the player: the camera has to rise steeply to look over it. Coming in close
// or swinging aside instead would push the vehicle into a corner of the picture and turn the view off
// the way the stick walks the character.
TEST_F(FollowCameraTest, RisesOverATallWallBehindInsteadOfSwingingAside) {
  struct Case {
    float wallTop;
    float wallFace;  // z of its near face; the player stands at the origin facing +z
  };
  const Case cases[] = {{3.0f, -1.0f}, {3.4f, -1.1f}, {4.2f, -0.9f}};
  const glm::vec3 vehicleMin(-2.0f, 0.0f, 3.0f);
  const glm::vec3 vehicleMax(2.0f, 1.6f, 5.0f);
  // Share of the picture kept clear round the vehicle on every side.
  constexpr float kMargin = 0.15f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wall " << c.wallTop << " m high, " << -c.wallFace << " m behind");
    GameObject* vehicle = nullptr;
    build(0.0f, [&](Scene& s) {
      vehicle = &s.createObject("Vehicle");
      vehicle->transform().setPosition((vehicleMin + vehicleMax) * 0.5f);
      vehicle->addComponent<engine::BoxCollider>(glm::vec3(0.0f), vehicleMax - vehicleMin);
      GameObject& wall = s.createObject("Wall");
      wall.transform().setPosition({0.0f, c.wallTop * 0.5f, c.wallFace - 0.15f});
      wall.addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(20.0f, c.wallTop, 0.3f));
    });
    follow->setFocus(vehicle, (vehicleMin - vehicleMax) * 0.5f, (vehicleMax - vehicleMin) * 0.5f);
    follow->setAim(glm::vec3(0.3f, 1.0f, 3.0f), vehicle);
    for (int frame = 0; frame < 120; ++frame) {
      step();
      glm::vec2 lo(1e9f);
      glm::vec2 hi(-1e9f);
      for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner(k & 1 ? vehicleMax.x : vehicleMin.x, k & 2 ? vehicleMax.y : vehicleMin.y,
                               k & 4 ? vehicleMax.z : vehicleMin.z);
        const glm::vec2 at(camera->worldToViewport(corner));
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
      }
      ASSERT_GE(std::min(lo.x, lo.y), kMargin) << "frame " << frame << ": the vehicle is pushed into a corner";
      ASSERT_LE(std::max(hi.x, hi.y), 1.0f - kMargin) << "frame " << frame;
      const glm::vec3 f = follow->transform().forward();
      const float heading = glm::degrees(std::atan2(f.x, f.z));
      ASSERT_LT(std::abs(std::remainder(heading - follow->yaw(), 360.0f)), 10.0f)
          << "frame " << frame << ": the view is turned off the stick's forward";
    }
  }
}

// A vehicle off to the side: the view turns towards it only so far that both it and the point ahead of the
// character, where the jet lands, stay in the picture.
TEST_F(FollowCameraTest, TurnsTowardsAVehicleAsideWithoutLosingTheLandingPoint) {
  for (float bearing : {-110.0f, -70.0f, 50.0f, 80.0f, 110.0f}) {
    SCOPED_TRACE(testing::Message() << "vehicle at " << bearing << " degrees");
    const float a = glm::radians(bearing);
    const glm::vec3 centre(5.0f * std::sin(a), 0.8f, 5.0f * std::cos(a));
    GameObject* vehicle = nullptr;
    build(0.0f, [&](Scene& s) {
      vehicle = &s.createObject("Vehicle");
      vehicle->transform().setPosition(centre);
      vehicle->addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(1.6f, 1.6f, 1.6f));
    });
    const glm::vec3 landing(0.0f, 0.3f, 2.5f);
    follow->setFocus(vehicle, glm::vec3(-0.8f), glm::vec3(0.8f));
    follow->setAim(landing);
    step(180);
    EXPECT_TRUE(inView(centre));
    EXPECT_TRUE(inView(landing));
  }
}

// A small vehicle far ahead: the view narrows to make it bigger, never past its narrowest, and gives the
// camera its own field of view back when a cut scene takes over.
TEST_F(FollowCameraTest, NarrowsTheViewForAFarVehicleWithinItsLimitAndGivesItBack) {
  GameObject* vehicle = nullptr;
  build(0.0f, [&](Scene& s) {
    vehicle = &s.createObject("Vehicle");
    vehicle->transform().setPosition({0.0f, 0.4f, 14.0f});
    vehicle->addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(0.8f));
  });
  const float rest = camera->fieldOfView;
  follow->setFocus(vehicle, glm::vec3(-0.4f), glm::vec3(0.4f));
  follow->setAim(glm::vec3(0.0f, 0.4f, 13.6f), vehicle);
  step(240);
  EXPECT_LT(camera->fieldOfView, rest - 5.0f);
  EXPECT_GE(camera->fieldOfView, follow->minFieldOfView - 0.5f);
  follow->setEnabled(false);
  step();
  EXPECT_FLOAT_EQ(camera->fieldOfView, rest);
}

// The player stands still while a wall comes between it and the resting camera: the camera still moves clear.
TEST_F(FollowCameraTest, AWallArrivingAtRestIsSeen) {
  struct Case {
    const char* what;
    bool builtLater;
  };
  const Case cases[] = {{"a wall slides in", false}, {"a wall is built", true}};
  // Tall and wide enough to cut every line from the head to the resting eye.
  const glm::vec3 wallSize(20.0f, 3.5f, 0.2f);
  const glm::vec3 wallAt(0.0f, 1.75f, -2.0f);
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
    // From the first frame on, easing included, the wall is never between the head and the eye.
    for (int frame = 0; frame < 60; ++frame) {
      step();
      ASSERT_TRUE(surroundings().clearLine(follow->head(), eye(), nullptr, false)) << "frame " << frame;
    }
    EXPECT_NE(eye(), rest);
    EXPECT_TRUE(surroundings().clearLine(follow->head(), eye(), nullptr, false));
    EXPECT_TRUE(surroundings().roomAt(eye(), 0.01f));
  }
}

TEST_F(FollowCameraTest, LookInputOrbitsAndZoomsWithinLimitsThenEasesBack) {
  build(0.0f);
  step(120);
  const glm::vec3 rest = eye();
  const float restGap = glm::distance(rest, follow->head());

  // A drag to the right swings the view to the right: the camera moves towards -x behind a +z facing.
  engine().input().addLook({40.0f, 0.0f});
  step(30);
  EXPECT_NEAR(follow->yaw(), 40.0f, 1.0f);
  EXPECT_LT(eye().x, rest.x - 0.5f);

  // Far too much pitch and zoom: held at the limits.
  engine().input().addLook({0.0f, -500.0f});
  for (int k = 0; k < 10; ++k) {
    engine().input().addZoom(5.0f);
    step();
  }
  step(30);
  EXPECT_NEAR(follow->orbit().y + follow->pitch, follow->maxPitch, 1e-3f);
  EXPECT_NEAR(follow->zoom() * follow->distance, follow->minDistance, 1e-3f);
  EXPECT_GE(glm::distance(eye(), follow->head()), follow->minGap - 1e-3f);
  engine().input().addZoom(-100.0f);
  step(30);
  EXPECT_NEAR(follow->zoom() * follow->distance, follow->maxDistance, 1e-3f);

  // A held stick turns at a steady rate, at the orbit speed the settings give, inverted when asked.
  const float yawBefore = follow->yaw();
  engine::cameraLookSettings().orbitSpeed = 0.5f;
  engine::cameraLookSettings().invertY = true;
  const float pitchBefore = follow->orbit().y;
  engine().input().setLookStick({1.0f, -0.5f});
  stepSeconds(0.5);
  engine().input().setLookStick({0.0f, 0.0f});
  engine::cameraLookSettings() = engine::CameraLookSettings{};
  EXPECT_NEAR(std::remainder(follow->yaw() - yawBefore, 360.0f), 0.5f * 0.5f * follow->stickRate, 3.0f);
  EXPECT_LT(follow->orbit().y, pitchBefore);

  // Idle under 3 s: it stays where the player left it; after, it eases back to the automatic framing.
  stepSeconds(2.5);
  EXPECT_GT(std::abs(follow->orbit().x), 10.0f);
  stepSeconds(5.0);
  EXPECT_NEAR(follow->orbit().x, 0.0f, 0.5f);
  EXPECT_NEAR(follow->zoom(), 1.0f, 0.02f);
  EXPECT_NEAR(glm::distance(eye(), follow->head()), restGap, 0.1f);
}

// The character turns while the player looks round: the view stays where the player put it until the
// look input has been idle a while, then swings behind the new facing.
TEST_F(FollowCameraTest, TheViewWaitsForIdleLookInputBeforeSwingingAfterTheCharacter) {
  build(0.0f);
  step(60);
  engine().input().addLook({40.0f, 0.0f});
  step();
  player->transform().setLocalYaw(90.0f);
  stepSeconds(1.5);
  EXPECT_NEAR(follow->yaw(), 40.0f, 2.0f) << "the view turned under the player's look";
  stepSeconds(8.0);
  EXPECT_NEAR(follow->yaw(), 90.0f, 2.0f);
}

// A won level: the camera leaves the player and circles the clean vehicle in real time, keeping it in
// the picture (left of the middle, where an end panel on the right leaves it in sight), clear of it and
// of the player, even when the game runs slowed down.
TEST_F(FollowCameraTest, AShowcaseCirclesTheVehicleInRealTime) {
  GameObject* vehicle = nullptr;
  build(0.0f, [&](Scene& s) {
    vehicle = &s.createObject("Vehicle");
    vehicle->transform().setPosition({0.0f, 0.8f, 3.0f});
    vehicle->addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(2.0f, 1.6f, 4.0f));
  });
  step(60);
  engine().time().setTimeScale(0.01f);
  follow->showcase(vehicle, glm::vec3(-1.0f, -0.8f, -2.0f), glm::vec3(1.0f, 0.8f, 2.0f));
  const glm::vec3 centre = vehicle->transform().position();
  auto bearing = [&] { return std::atan2(eye().x - centre.x, eye().z - centre.z); };
  step(30);
  const float before = bearing();
  for (int frame = 0; frame < 240; ++frame) {
    step();
    ASSERT_TRUE(surroundings().roomAt(eye(), 0.01f)) << "frame " << frame;
    ASSERT_GE(glm::distance(eye(), follow->head()), 1.2f) << "frame " << frame;
    const glm::vec3 at = camera->worldToViewport(centre);
    ASSERT_TRUE(inView(centre)) << "frame " << frame;
    ASSERT_LT(at.x, 0.5f) << "frame " << frame;
  }
  EXPECT_GT(std::abs(std::remainder(bearing() - before, glm::two_pi<float>())), glm::radians(45.0f));
  follow->showcase(nullptr, {}, {});
  EXPECT_FALSE(follow->showcasing());
}

}  // namespace
