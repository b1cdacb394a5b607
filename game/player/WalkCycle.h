#pragma once

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

namespace engine {
class CharacterMotor;
}

// Swings a figure's legs and bobs its body while its motor walks, easing back to standing when it stops.
class WalkCycle : public engine::Script {
 public:
  engine::Ref<engine::CharacterMotor> motor;
  engine::Ref<engine::GameObject> legLeft;
  engine::Ref<engine::GameObject> legRight;
  // Strides per metre walked (a full cycle is two strides).
  float stridesPerMetre = 1.4f;
  // Furthest a leg swings from straight down, degrees.
  float swingDegrees = 32.0f;

  void LateUpdate() override;

 private:
  float phase_ = 0.0f;
  float amount_ = 0.0f;
};
