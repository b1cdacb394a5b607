/*
 * Enabling shows the HUD group and sets the player's walk bounds; disabling only hides the group.
 */
#include "game/level/LevelYard.h"

#include "engine/physics/CharacterMotor.h"

namespace {
// Keeps the body off the yard's edge.
constexpr float kEdgeMargin = 0.5f;
}  // namespace

void LevelYard::OnEnable() {
  if (hudGroup) hudGroup->setActive(true);
  if (!player) return;
  if (auto* motor = player->getComponent<engine::CharacterMotor>()) {
    // A half-size of 15 gives 14.5; the floor of 0 keeps the bounds ordered below 0.5.
    const glm::vec2 inner = glm::max(halfSize - glm::vec2(kEdgeMargin), glm::vec2(0.0f));
    motor->setWalkBounds(-inner, inner);
  }
}

void LevelYard::OnDisable() {
  if (hudGroup) hudGroup->setActive(false);
}
