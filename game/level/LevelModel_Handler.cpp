/*
 * Sets a level up and reports its progress to the gameplay controller, which is looked up and
 * null-checked at each use. Start places the player and runs Init. A cut scene ends by its own
 * wait or by a skip; both paths meet in endCutScene, which asks the controller for the controls
 * and the objective dialog. In task-based levels ObjectiveComplete moves currentObjective on, and
 * the last step starts the controller's level-end routine.
 */
#include "game/level/LevelModel_Handler.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/level/TimerScript.h"

engine::Ref<LevelModel_Handler> LevelModel_Handler::Instance;

LevelModel_Handler::LevelModel_Handler() {
  defineOperation("Init", &LevelModel_Handler::Init);
  defineRoutine("cutSceneCalled", &LevelModel_Handler::cutSceneCalled);
  defineOperation("skipCutSceneHandler", &LevelModel_Handler::skipCutSceneHandler);
  defineOperation("DisableAllObjectives", &LevelModel_Handler::DisableAllObjectives);
  defineOperation("ObjectiveComplete", &LevelModel_Handler::ObjectiveComplete);
  defineOperation("CheckForObjectives", &LevelModel_Handler::CheckForObjectives);
  defineOperation("Begin", &LevelModel_Handler::Begin);
  defineOperation("End", &LevelModel_Handler::End);
  onCutSceneEndEvent.setOwnerName("onCutSceneEndEvent");
  onLevelStarted.setOwnerName("onLevelStarted");
  onLevelFinished.setOwnerName("onLevelFinished");
}

void LevelModel_Handler::Awake() {
  if (!Instance) Instance = this;
}

void LevelModel_Handler::Start() {
  GameplayScript_Handler* gp = GameplayScript_Handler::instance.get();
  if (playerSpawnPos && gp && gp->Player_Controller) {
    gp->Player_Controller->transform().setPosition(playerSpawnPos->transform().position());
  }
  Init();
}

void LevelModel_Handler::Init() {
  if (isTaskBasedLevel) {
    currentObjective = 0;
    DisableAllObjectives();
  }
  GameplayScript_Handler* gp = GameplayScript_Handler::instance.get();
  if (isTimeBasedLevel) {
    if (timerScript) {
      timerScript->time = timeAloted;
      if (gp) timerScript->timerText = gp->timerText;
      // The box shows the whole allotted time until the countdown starts (a cut scene runs first).
      if (gp && gp->timerText) gp->timerText->text = TimerScript::timeLabel(timeAloted);
    } else {
      log().error("level " + gameObject().name() + " is time-limited but has no timer");
    }
  } else if (gp && gp->timerObj) {
    gp->timerObj->setActive(false);
  }
  // A slower scale still in force would stretch waits in game time such as the one in
  // cutSceneCalled, and scale 0 would hold them forever.
  time().setTimeScale(1.0f);
}

engine::Routine LevelModel_Handler::cutSceneCalled() {
  co_await engine::WaitForSeconds(cutSceneDuration);
  // A skip does not stop this routine; it still wakes after the full wait and must then do
  // nothing.
  if (!skipCutScene) endCutScene();
}

void LevelModel_Handler::skipCutSceneHandler() {
  skipCutScene = true;
  endCutScene();
}

void LevelModel_Handler::endCutScene() {
  // The skip and the routine's own end both arrive here; the cut scene ends once.
  if (cutSceneEnded_) return;
  // Set before the calls below: handControlsBack keeps the controls away while a cut scene runs,
  // and a listener that skips again must stop at the check above.
  cutSceneEnded_ = true;
  if (GameplayScript_Handler* gp = GameplayScript_Handler::instance.get()) {
    gp->handControlsBack();
    gp->ObjectiveDialoug();
  }
  onCutSceneEndEvent.invoke();
}

void LevelModel_Handler::DisableAllObjectives() {
  for (auto& objective : objectivesForThisLevel) {
    if (objective) objective->setActive(false);
  }
}

void LevelModel_Handler::ObjectiveComplete() {
  if (!isTaskBasedLevel) return;
  CheckForObjectives();
}

void LevelModel_Handler::CheckForObjectives() {
  // The finished marker goes off with the rest; ObjectiveTracker turns the next one on in its
  // Update.
  DisableAllObjectives();
  const int total = static_cast<int>(objectivesForThisLevel.size());
  // The N-th finished objective of N completes the level (a list without objectives on the first call).
  currentObjective = std::min(currentObjective + 1, total);
  // With 3 objectives the calls give 1, 2, 3, and the third passes this line. The clamp holds
  // later calls at 3, so they start the end routine again, which ignores them once the outcome is
  // decided.
  if (currentObjective < total) return;
  GameplayScript_Handler* gp = GameplayScript_Handler::instance.get();
  if (!gp) return;
  gp->startRoutine(gp->levelFail_CompleteStatus(true));
}

void LevelModel_Handler::Begin() {
  if (!onLevelStarted.empty()) onLevelStarted.invoke();
}

void LevelModel_Handler::End() { onLevelFinished.invoke(); }
