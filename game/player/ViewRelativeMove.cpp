#include "game/player/ViewRelativeMove.h"

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/render/FollowCamera.h"

namespace {
// Below this the stick counts as resting.
constexpr float kRest = 0.05f;
}  // namespace

void ViewRelativeMove::LateUpdate() {
  if (!follow || !motor) return;
  if (glm::length(input().moveAxis()) < kRest) motor->setViewYaw(follow->yaw());
}
