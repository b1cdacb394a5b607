#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Script.h"

namespace engine {
class CharacterMotor;
class FollowCamera;
}  // namespace engine

// Makes movement input relative to the follow camera: up on the stick walks into the picture. The frame
// is taken while the stick rests and held while it is pushed, so a held direction walks a straight line
// while the camera swings round behind the player.
class ViewRelativeMove : public engine::Script {
 public:
  engine::Ref<engine::FollowCamera> follow;
  engine::Ref<engine::CharacterMotor> motor;

  void LateUpdate() override;
};
