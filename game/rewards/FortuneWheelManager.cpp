/*
 * Spins the prize wheel and turns its landing angle into a prize index. TurnWheel fixes the result
 * up front by choosing the final angle; Update only animates towards it. When the time is up,
 * Update reduces the final angle to one turn, keeps it as the next spin's start, and calls
 * GiveAwardByAngle, which restarts the cooldown and raises onRewardGiven.
 */
#include "game/rewards/FortuneWheelManager.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rewards/TimerForSpin.h"

namespace {

constexpr float kSpinSeconds = 4.0f;
// Five full turns before the sector angle.
constexpr float kFullTurns = 1800.0f;

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

FortuneWheelManager::FortuneWheelManager() {
  defineOperation("TurnWheel", &FortuneWheelManager::TurnWheel);
  defineOperation("RewardCoins", &FortuneWheelManager::RewardCoins);
  onRewardGiven.setOwnerName("FortuneWheelManager.onRewardGiven");
}

void FortuneWheelManager::OnEnable() {
  if (coinsEarned) coinsEarned->text = "0";
}

void FortuneWheelManager::TurnWheel() {
  if (_isStarted) {
    log().info("FortuneWheelManager: the wheel is already turning");
    return;
  }
  show(closeButton, false);
  // This class does not make the button interactable again after the spin.
  if (spinItBtn) spinItBtn->setInteractable(false);
  if (coinsEarned) coinsEarned->text = "0";

  _currentLerpRotationTime = 0.0f;
  for (std::size_t i = 0; i < _sectorsAngles.size(); ++i) _sectorsAngles[i] = 45.0f * static_cast<float>(i + 1);
  const auto& random = services().random;
  // The upper bound must be exclusive, as at() below throws for 8. Without a random service the
  // first sector is used.
  const int k = random ? random->range(0, static_cast<int>(_sectorsAngles.size())) : 0;
  _isStarted = true;
  // An absolute, negative angle: k = 0 gives -(45 + 1800) = -1845, k = 7 gives -2160.
  _finalAngle = -(_sectorsAngles.at(static_cast<std::size_t>(k)) + kFullTurns);
}

void FortuneWheelManager::Update() {
  if (!_isStarted) return;
  // Game time: a paused game holds the wheel still.
  _currentLerpRotationTime += engine::Script::time().deltaTime();
  if (_currentLerpRotationTime > kSpinSeconds) {
    _currentLerpRotationTime = kSpinSeconds;
    _isStarted = false;
    // fmod keeps the sign, so -1845 becomes -45 and -2160 becomes zero, the range
    // prizeIndexForAngle expects.
    _startAngle = std::fmod(_finalAngle, 360.0f);
    GiveAwardByAngle();
  }
  const float a = _currentLerpRotationTime / kSpinSeconds;
  // Smooth step with zero speed at both ends; halfway, a = 0.5 gives e = 0.5.
  const float e = std::clamp(a * a * a * (a * (6.0f * a - 15.0f) + 10.0f), 0.0f, 1.0f);
  // In the ending frame _startAngle already holds the landing angle, so e = 1 puts the disc on
  // _finalAngle exactly.
  setDiscAngle(e >= 1.0f ? _finalAngle : _startAngle + (_finalAngle - _startAngle) * e);
}

void FortuneWheelManager::setDiscAngle(float degrees) {
  discAngle_ = degrees;
  if (Circle) Circle->transform().setLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

int FortuneWheelManager::prizeIndexForAngle(int angle) {
  if (angle > 0 || angle < -315 || angle % 45 != 0) return -1;
  // Indices run against the angle: -45 gives 7, -315 gives 1.
  return angle == 0 ? 0 : 8 + angle / 45;
}

void FortuneWheelManager::GiveAwardByAngle() {
  show(closeButton, true);
  if (timerForSpin) {
    // Reset before the prize is announced, so that a listener granting a free spin acts on the
    // timer after the reset.
    timerForSpin->ResetTimer();
  } else {
    log().error("FortuneWheelManager: no free-spin timer; the cooldown is not restarted");
  }
  const int index = prizeIndexForAngle(static_cast<int>(_startAngle));
  if (index >= 0 && !onRewardGiven.empty()) onRewardGiven.invoke(index);
  show(ClaimLater, true);
}

void FortuneWheelManager::RewardCoins(int awardCoins) {
  if (coinsEarned) coinsEarned->text = std::to_string(awardCoins);
  // This is the GameObject member; it hides Script::time(), which Update therefore calls by its
  // qualified name.
  show(time, true);
  show(claim, false);
  show(claim1, true);
  show(ClaimLater, true);
}
