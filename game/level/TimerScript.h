#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"

namespace engine {
class Text;
}

// The countdown of a time-limited level: "Time: MM:SS", red in the last ten seconds, fails the level
// when it runs out, and can be revived with 30 seconds.
class TimerScript : public engine::Script {
 public:
  TimerScript();

  // While true every countdown cycle waits before counting. Lasts for the run, across scene loads.
  static bool canRunTimer;

  engine::Ref<engine::Text> timerText;
  // Remaining seconds. Usually set to the level's allotted time.
  float time = 1200.0f;
  // The countdown has run out (or the level ended) and stopped; cleared by Revive.
  bool stopTimer = false;

  void Start() override;

  // One cycle: counts one frame of game time down, shows the label, reports a time-out, starts the next.
  engine::Routine StartCoundownTimer();
  // Restarts the countdown with 30 seconds in a time-limited level; never a second running chain.
  void Revive();

  // True while a chain of cycles is alive.
  bool countdownRunning() const { return liveCycles_ > 0; }

  // The label for this many remaining seconds: rounded once to whole seconds, then split ("Time: 01:15").
  static std::string timeLabel(float seconds);
  // The label is red in the last ten seconds, below 10.
  static bool labelIsRed(float seconds);
  // The countdown has run out: 0.5 seconds or less left.
  static bool timeIsUp(float seconds);

 private:
  // Counts the cycles alive, so a revive can tell whether a chain still runs.
  class CycleMark {
   public:
    explicit CycleMark(TimerScript& timer);
    ~CycleMark();
    CycleMark(const CycleMark&) = delete;
    CycleMark& operator=(const CycleMark&) = delete;

   private:
    engine::Ref<TimerScript> timer_;
  };

  engine::Routine waitForLevel();
  bool levelIsTimed() const;

  int liveCycles_ = 0;
};
