#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

class ParentObjectController;

// Completion of a level with a car, a bike and a cycle: ticks each vehicle off when it is clean enough
// and completes the level when the three progress values add up to 2.91.
class EndGameDialogueScript : public engine::Script {
 public:
  static constexpr float kCarDone = 0.97f;
  static constexpr float kBikeDone = 0.97f;
  static constexpr float kCycleDone = 0.95f;
  static constexpr float kLevelDone = 2.91f;

  EndGameDialogueScript();

  // The live check; null when none is loaded.
  static engine::Ref<EndGameDialogueScript> egdS;

  engine::Ref<ParentObjectController> carA;
  engine::Ref<ParentObjectController> bikeB;
  engine::Ref<ParentObjectController> cycleC;
  // Ticks for car, bike and cycle, in that order (at least 3).
  std::vector<engine::Ref<engine::GameObject>> ticks;

  void Awake() override;

  // Called by each clean-enough vehicle every frame: shows effects and ticks, and past a sum of 2.91
  // starts the controller's completion routine.
  void checkLevelCompletion();
};
