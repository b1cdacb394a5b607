#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

class ParentObjectController;

// Completion of a level with a car, a bike and a cycle: ticks each vehicle off when it is clean enough
// and completes the level when the three progress values add up to enough (thresholds in Cleanliness).
class EndGameDialogueScript : public engine::Script {
 public:
  EndGameDialogueScript();

  // The live check; null when none is loaded.
  static engine::Ref<EndGameDialogueScript> egdS;

  engine::Ref<ParentObjectController> carA;
  engine::Ref<ParentObjectController> bikeB;
  engine::Ref<ParentObjectController> cycleC;
  // Ticks for car, bike and cycle, in that order (at least 3).
  std::vector<engine::Ref<engine::GameObject>> ticks;

  void Awake() override;

  // Called for each clean vehicle every frame: shows effects and ticks, and once the sum is enough starts
  // the controller's completion routine.
  void checkLevelCompletion();
};
