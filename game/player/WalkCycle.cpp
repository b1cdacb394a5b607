/*
 * Turns the motor's ground speed into a leg swing and body bob: distance walked advances the
 * phase, and relative speed sets how strongly the pose shows.
 */
#include "game/player/WalkCycle.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/CharacterMotor.h"
#include "engine/time/Time.h"

void WalkCycle::LateUpdate() {
  if (!motor) return;
  const float dt = time().deltaTime();
  const glm::vec3 v = motor->velocity();
  const float speed = glm::length(glm::vec2(v.x, v.z));
  // One stride is half a turn of the phase. The wrap at two pi keeps the float small and precise
  // on long walks.
  phase_ = std::fmod(phase_ + speed * dt * stridesPerMetre * glm::pi<float>(), glm::two_pi<float>());
  // Eases in and out over about a fifth of a second.
  const float want = std::clamp(speed / std::max(motor->speed(), 0.1f), 0.0f, 1.0f);
  // The exponential makes the easing independent of frame rate: 0.1 s closes about 63% of the gap,
  // in one step or several.
  amount_ += (want - amount_) * (1.0f - std::exp(-10.0f * dt));
  const float swing = glm::radians(swingDegrees) * amount_ * std::sin(phase_);
  const glm::vec3 side(1.0f, 0.0f, 0.0f);
  if (legLeft) legLeft->transform().setLocalRotation(glm::angleAxis(swing, side));
  if (legRight) legRight->transform().setLocalRotation(glm::angleAxis(-swing, side));
  // The body rises a little at each stride's middle.
  transform().setLocalPosition({0.0f, 0.04f * amount_ * std::abs(std::cos(phase_)), 0.0f});
}
