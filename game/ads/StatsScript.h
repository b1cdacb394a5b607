#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Script.h"

namespace engine {
enum class TrackingConsentOutcome;
}

// Status of a progression event.
enum class Stats_EventType : int32_t { Start = 0, Complete = 1, Fail = 2 };

// The analytics reporter: starts the progression analytics service once per run and sends progression
// events. Lives for the whole run; a later copy destroys its own object, so the service is initialised
// once and copies never pile up across scene loads. On iOS the service starts when the platform's
// tracking-consent prompt reports its outcome; elsewhere on the reporter's first frame.
class StatsScript : public engine::Script {
 public:
  StatsScript();

  // The live reporter; null until the first one is loaded.
  static engine::Ref<StatsScript> instance;

  void Awake() override;
  void Start() override;

  // Sends a progression event with status start, complete or fail and eventInfo as its name; any other
  // type value sends nothing (logged).
  void Stats_Event_Call(Stats_EventType type, std::string eventInfo);
  // The tracking-consent listener (iOS): every outcome starts the progression service.
  void OnTrackingConsentOutcome(engine::TrackingConsentOutcome outcome);

  // "Mode : Level " then the mode and the level index, both decimal, no separator (mode 0, index 3:
  // "Mode : Level 03").
  static std::string progressionName(int mode, int levelIndex);

 private:
  void initializeProgression();
};
