#pragma once

#include <array>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/event/UiEvent.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class TimerForSpin;

// Runs the prize wheel: a disc of eight equal sectors. A spin picks its sector at random when it starts,
// turns the disc five full turns plus the sector angle in 4 s of game time with a smooth ease in and out,
// then restarts the free-spin cooldown and announces the prize index through onRewardGiven.
class FortuneWheelManager : public engine::Script {
 public:
  FortuneWheelManager();

  // The disc; only its z rotation is driven.
  engine::Ref<engine::GameObject> Circle;
  // The panel's amount line.
  engine::Ref<engine::Text> coinsEarned;
  engine::Ref<engine::Button> spinItBtn;
  engine::Ref<TimerForSpin> timerForSpin;
  engine::Ref<engine::GameObject> closeButton;
  engine::Ref<engine::GameObject> ClaimLater;
  engine::Ref<engine::GameObject> time;
  engine::Ref<engine::GameObject> claim;
  engine::Ref<engine::GameObject> claim1;
  // Raised with the prize index (0 to 7) when a spin ends. Give it exactly one prize listener.
  engine::UiEvent<int> onRewardGiven;

  void OnEnable() override;
  void Update() override;

  // The spin button's click handler. Ignored while a spin is running.
  void TurnWheel();
  // Ends a spin: close button back, cooldown restarted, prize announced.
  void GiveAwardByAngle();
  // Shows a won amount on the panel; pays nothing.
  void RewardCoins(int awardCoins);

  bool spinning() const { return _isStarted; }
  // The disc's z rotation as last set, in degrees (not reduced to one turn).
  float discAngle() const { return discAngle_; }
  // The prize index of a landing angle (0, -45, ... -315 degrees); -1 for any other angle.
  static int prizeIndexForAngle(int angle);

 private:
  void setDiscAngle(float degrees);

  bool _isStarted = false;
  std::array<float, 8> _sectorsAngles{};
  float _finalAngle = 0.0f;
  float _startAngle = 0.0f;
  float _currentLerpRotationTime = 0.0f;
  float discAngle_ = 0.0f;
};
