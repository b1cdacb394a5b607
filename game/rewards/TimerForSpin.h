#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/services/WallClock.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// Decides when the fortune wheel may be spun for free: after each spin a wall-clock cooldown runs (it goes
// on while the game is closed); while it runs the panel shows a countdown and the spin button is unusable.
//
// The stored "Timer" stamp is the start of the latest cooldown, written and committed the moment it
// changes. A free spin that became available is stored as a cooldown that ran out long ago, so it is
// still there after a restart; a stamp in the future (the clock was ahead, or is set back) counts as now
// and is stored so.
class TimerForSpin : public engine::Script {
 public:
  // A cooldown length.
  struct Time {
    int32_t hour = 0;
    int32_t min = 0;
    int32_t sec = 0;
  };

  TimerForSpin();

  // The wheel's spin button.
  engine::Ref<engine::Button> spinItBtn;
  // The countdown line with its label. Whether its object is active also decides whether the countdown runs.
  engine::Ref<engine::Text> timerText;
  // The bare countdown.
  engine::Ref<engine::Text> timerText1;
  // Shown while a free spin is available; their text is never changed.
  engine::Ref<engine::Text> timerText2;
  engine::Ref<engine::Text> timerText3;
  // Shown while the cooldown runs.
  engine::Ref<engine::Text> SpinLater;
  engine::Ref<engine::GameObject> claimAfterSOmeTime;
  // The cooldown length (content: freeSpin).
  Time time;

  // The cooldown length shared by every timer; set from `time` whenever a timer is enabled.
  static std::chrono::seconds nextFreeTurn;
  // Cooldown left: nextFreeTurn minus the time since timeStamp.
  std::chrono::system_clock::duration remainingTime{};
  // Start of the running cooldown.
  engine::WallTime timeStamp{};

  void OnEnable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Makes a free spin available now (the countdown at zero, the wheel's "another spin" prize).
  void ActivateFreeSpin();
  // Starts a new cooldown now (the end of a spin).
  void ResetTimer();

  bool freeSpinAvailable() const { return available_; }
  // "H:MM:SS" with the total hours (26 hours: 26:00:00), whole seconds rounded up; a negative span reads
  // 0:00:00.
  static std::string formatRemaining(std::chrono::system_clock::duration remaining);

 private:
  engine::WallTime now() const;
  void readStamp();
  void settleFutureStamp(engine::WallTime current);
  void showCooldownWidgets();
  // Writes the stamp under "Timer" and commits the store at once.
  void storeStamp();

  bool available_ = false;
};
