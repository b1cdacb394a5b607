#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/event/UiEvent.h"
#include "engine/routine/Routine.h"

class TimerScript;

// One level of the gameplay scene: where the player starts, its cut scene, objectives and countdown.
// The gameplay controller activates exactly one level per load and calls Init().
class LevelModel_Handler : public engine::Script {
 public:
  LevelModel_Handler();

  // The first level model that woke; null once its scene is unloaded.
  static engine::Ref<LevelModel_Handler> Instance;

  // Scene-set.
  bool ShowPrimaryObjective = true;
  std::string primaryObjective;
  // Where the player starts (position only); null keeps the player where the scene put it.
  engine::Ref<engine::GameObject> playerSpawnPos;
  bool containsCutScene = false;
  float cutSceneDuration = 0.0f;
  engine::UiEvent<> onCutSceneEndEvent;
  bool isTaskBasedLevel = false;
  std::vector<engine::Ref<engine::GameObject>> objectivesForThisLevel;
  bool isTimeBasedLevel = false;
  float timeAloted = 0.0f;
  engine::Ref<TimerScript> timerScript;
  engine::UiEvent<> onLevelStarted;
  engine::UiEvent<> onLevelFinished;

  // Code-set.
  bool skipCutScene = false;
  int currentObjective = 0;

  void Awake() override;
  void Start() override;

  // Sets the level up for play: objective count, countdown start value or hidden HUD timer, time scale 1.
  void Init();
  // Ends the cut scene after cutSceneDuration of game time unless it was skipped. Hosted by the controller.
  engine::Routine cutSceneCalled();
  // Ends the cut scene now: HUD back, the primary objective, onCutSceneEndEvent.
  void skipCutSceneHandler();
  // Deactivates every objective object, first to last.
  void DisableAllObjectives();
  // The scene reports that the current objective is done (task-based levels only).
  void ObjectiveComplete();
  // Counts the finished objective; the last of N objectives completes the level.
  void CheckForObjectives();
  // Invokes onLevelStarted.
  void Begin();
  // Invokes onLevelFinished.
  void End();

  // True once the cut scene has ended or been skipped.
  bool cutSceneEnded() const { return cutSceneEnded_; }

 private:
  void endCutScene();
  bool cutSceneEnded_ = false;
};
