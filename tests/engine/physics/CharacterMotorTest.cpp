/*
 * Drives a CharacterMotor through the analogue move input and checks where it ends up, which way
 * it faces and what blocks it. The fixture installs physics before a scene is opened; a test then
 * opens a scene with a player, sets the stick, steps frames and reads the transform. The expected
 * numbers rest on 60 steps to a second and a default speed of 4 m/s.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneTest.h"

using engine::CharacterMotor;
using engine::GameObject;
using engine::Scene;

namespace {

class Motor : public testing_support::SceneTest {
 protected:
  Motor() { engine::installPhysics(engine()); }
};

// The size is the full extent, not half of it: a depth of 1 centred at z = 2.5 puts the near face
// at z = 2.
GameObject& addBox(Scene& s, glm::vec3 at, glm::vec3 size, bool trigger = false) {
  GameObject& o = s.createObject("Box");
  o.transform().setPosition(at);
  o.addComponent<engine::BoxCollider>(glm::vec3(0), size).setTrigger(trigger);
  return o;
}

struct MoveCase {
  const char* label;
  glm::vec2 axis;
  std::function<void(Scene&, CharacterMotor&)> setUp;
  glm::vec3 expectedPosition;  // after one second
  float expectedYaw;           // degrees, forward measured from +z towards +x
};

float yawOf(const engine::Transform& t) {
  const glm::vec3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

TEST_F(Motor, WalksTurnsAndStopsTable) {
  auto nothing = [](Scene&, CharacterMotor&) {};
  const std::vector<MoveCase> cases = {
      {"forward at 4 m/s", {0, 1}, nothing, {0, 0, 4}, 0},
      {"right, facing right", {1, 0}, nothing, {4, 0, 0}, 90},
      {"back, facing back", {0, -1}, nothing, {0, 0, -4}, 180},
      {"a diagonal is no faster", {1, 1}, nothing, {4 * 0.70710678f, 0, 4 * 0.70710678f}, 45},
      {"half the stick, half the speed", {0, 0.5f}, nothing, {0, 0, 2}, 0},
      {"custom speed", {0, 1}, [](Scene&, CharacterMotor& m) { m.setSpeed(1.5f); }, {0, 0, 1.5f}, 0},
      {"relative to the view's yaw", {0, 1}, [](Scene&, CharacterMotor& m) { m.setViewYaw(90); }, {4, 0, 0}, 90},
      // The wall's near face is at z = 2; the body (radius 0.4) stops 0.4 before it.
      {"a solid wall stops it",
       {0, 1},
       [](Scene& s, CharacterMotor&) {
         addBox(s, {0, 1, 2.5f}, {4, 2, 1});
       },
       {0, 0, 1.6f},
       0},
      {"it slides along a wall it walks into at an angle",
       {1, 1},
       [](Scene& s, CharacterMotor&) {
         // Only the z part of the move is lost. The wall is 20 m wide, so the body is still
         // against it after sliding 2.83 m along x.
         addBox(s, {0, 1, 2.5f}, {20, 2, 1});
       },
       {4 * 0.70710678f, 0, 1.6f},
       45},
      {"a solid ball stops it",
       {0, 1},
       [](Scene& s, CharacterMotor&) {
         // The ball's near point is at z = 3 - 1 = 2, and the body stops its own radius before it,
         // at 1.6.
         GameObject& o = s.createObject("Ball");
         o.transform().setPosition({0, 1, 3});
         o.addComponent<engine::SphereCollider>(glm::vec3(0), 1.0f);
       },
       {0, 0, 1.6f},
       0},
      {"a trigger does not stop it",
       {0, 1},
       [](Scene& s, CharacterMotor&) {
         addBox(s, {0, 1, 2.5f}, {4, 2, 1}, true);
       },
       {0, 0, 4},
       0},
      {"the ground and low kerbs do not stop it",
       {0, 1},
       [](Scene& s, CharacterMotor&) {
         // The ground's top lies at y = 0 and the kerb rises to 0.08, across the path from z =
         // 1.75 to 2.25. The expected height stays 0, so the motor passes the kerb without
         // climbing it.
         addBox(s, {0, -0.5f, 0}, {50, 1, 50});
         addBox(s, {0, 0.04f, 2}, {4, 0.08f, 0.5f});
       },
       {0, 0, 4},
       0},
      {"its own collider does not stop it",
       {0, 1},
       [](Scene&, CharacterMotor& m) {
         // This box surrounds the body from the start and travels with it, so a motor that tested
         // its own collider could get stuck.
         m.gameObject().addComponent<engine::BoxCollider>(glm::vec3(0, 0.9f, 0), glm::vec3(0.8f, 1.8f, 0.8f));
       },
       {0, 0, 4},
       0},
      {"the yard keeps it in",
       {1, 1},
       [](Scene&, CharacterMotor& m) {
         // Without bounds the diagonal would reach 2.83 on both axes, so the upper limits of 1 in
         // x and 2.5 in z both take hold, each on its own axis.
         m.setWalkBounds({-5, -5}, {1, 2.5f});
       },
       {1, 0, 2.5f},
       45},
      {"no input, no move", {0, 0}, nothing, {0, 0, 0}, 0},
  };

  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.label);
    CharacterMotor* motor = nullptr;
    open([&](Scene& s) {
      GameObject& player = s.createObject("Player");
      motor = &player.addComponent<CharacterMotor>();
      // Zero means turning at once, not never turning: the table expects the full 90 or 180
      // degrees.
      motor->setTurnSpeed(0.0f);
      c.setUp(s, *motor);
    });
    engine().input().setAnalogueMove(c.axis);
    step(60);
    const engine::Transform& t = motor->transform();
    EXPECT_NEAR(t.position().x, c.expectedPosition.x, 1e-3f);
    EXPECT_NEAR(t.position().y, c.expectedPosition.y, 1e-3f);
    EXPECT_NEAR(t.position().z, c.expectedPosition.z, 1e-3f);
    // Facing straight back can read as 180 or -180, since the sign of a tiny x decides it in
    // atan2, so only the sizes are compared.
    EXPECT_NEAR(std::abs(yawOf(t)), std::abs(c.expectedYaw), 1e-2f);
  }
}

TEST_F(Motor, TurnsAtItsTurnSpeedAndFreezesWithTime) {
  CharacterMotor* motor = nullptr;
  open([&](Scene& s) { motor = &s.createObject("Player").addComponent<CharacterMotor>(); });
  motor->setTurnSpeed(180.0f);
  engine().input().setAnalogueMove({1, 0});
  step(15);  // a quarter second: 45 of the 90 degrees
  EXPECT_NEAR(yawOf(motor->transform()), 45.0f, 0.1f);
  // Thirty more frames would allow another 90 degrees, to 135 in all; the turn has to end at 90
  // instead of swinging past.
  step(30);
  EXPECT_NEAR(yawOf(motor->transform()), 90.0f, 0.1f);

  const glm::vec3 held = motor->transform().position();
  engine().time().setTimeScale(0.0f);
  // The stick is still held to the right, so the zero time scale alone keeps the body where it is.
  step(30);
  EXPECT_EQ(motor->transform().position(), held);
  EXPECT_EQ(motor->velocity(), glm::vec3(0.0f));
}

TEST_F(Motor, SpawnedInsideAColliderCanWalkOut) {
  CharacterMotor* motor = nullptr;
  open([&](Scene& s) {
    // The box reaches from -1 to 1 in x and z, so the player starts in its middle.
    addBox(s, {0, 1, 0}, {2, 2, 2});
    motor = &s.createObject("Player").addComponent<CharacterMotor>();
  });
  engine().input().setAnalogueMove({0, 1});
  step(60);
  // An unhindered second would end at z = 4. More than 3 leaves some room for getting out but
  // rules out being held inside, whose far face is at 1.
  EXPECT_GT(motor->transform().position().z, 3.0f);
}
