#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "game/player/ViewRelativeMove.h"
#include "tests/support/SceneTest.h"

namespace {

class ViewRelativeMoveTest : public testing_support::SceneTest {};

// The player orbits the camera a quarter turn to the right, then pushes the stick up: the character walks
// into the picture (along +x), not along its old facing, and keeps that line while the stick is held.
TEST_F(ViewRelativeMoveTest, UpOnTheStickWalksIntoThePictureAfterAnOrbit) {
  engine::GameObject* player = nullptr;
  engine::FollowCamera* follow = nullptr;
  open([&](engine::Scene& s) {
    player = &s.createObject("Player");
    auto& motor = player->addComponent<engine::CharacterMotor>();
    engine::GameObject& cam = s.createObject("Cam");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>();
    follow = &cam.addComponent<engine::FollowCamera>();
    follow->target = *player;
    auto& move = cam.addComponent<ViewRelativeMove>();
    move.follow = *follow;
    move.motor = motor;
  });
  step(30);
  engine().input().addLook({90.0f, 0.0f});
  step(2);
  ASSERT_NEAR(follow->yaw(), 90.0f, 1.0f);
  engine().input().setAnalogueMove({0.0f, 1.0f});
  stepSeconds(1.0);
  engine().input().setAnalogueMove({0.0f, 0.0f});
  const glm::vec3 at = player->transform().position();
  EXPECT_GT(at.x, 2.0f);
  EXPECT_NEAR(at.z, 0.0f, 0.1f);
}

}  // namespace
