/*
 * Judges a level of three vehicles from their TotalProgress: each call marks those that have
 * reached their own threshold, then compares the sum with the level's. It keeps no record of
 * earlier calls, so the marks and the start of the completion routine are repeated on every call
 * that meets the thresholds. All three vehicles must be set before anything is judged.
 */
#include "game/washing/EndGameDialogueScript.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/OffscreenIndicator.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/washing/Cleanliness.h"
#include "game/washing/ParentObjectController.h"

engine::Ref<EndGameDialogueScript> EndGameDialogueScript::egdS;

namespace {
// Shows a done vehicle: its effect on, its marker off, its tick on.
void markDone(ParentObjectController& vehicle, const engine::Ref<engine::GameObject>& tick) {
  if (vehicle.ParticalEffect) vehicle.ParticalEffect->setActive(true);
  if (vehicle.target) vehicle.target->setEnabled(false);
  if (tick) tick->setActive(true);
}
}  // namespace

EndGameDialogueScript::EndGameDialogueScript() {
  defineOperation("checkLevelCompletion", &EndGameDialogueScript::checkLevelCompletion);
}

void EndGameDialogueScript::Awake() {
  if (!egdS) egdS = this;
}

void EndGameDialogueScript::checkLevelCompletion() {
  if (!carA || !bikeB || !cycleC) {
    log().fault("EndGameDialogueScript.vehicles:" + gameObject().name(),
                "EndGameDialogueScript: car, bike or cycle is missing");
    return;
  }
  if (carA->TotalProgress >= Cleanliness::kCarDone) markDone(*carA, ticks.at(0));
  if (bikeB->TotalProgress >= Cleanliness::kBikeDone) markDone(*bikeB, ticks.at(1));
  if (cycleC->TotalProgress >= Cleanliness::kCycleDone) markDone(*cycleC, ticks.at(2));

  // Summed in 32-bit floats: three vehicles at exactly 0.97 reach 2.91.
  const float sum = carA->TotalProgress + bikeB->TotalProgress + cycleC->TotalProgress;
  // The sum decides, not the ticks: 0.97 + 0.97 + 0.95 = 2.89 ticks all three yet falls short,
  // while 1.0 + 1.0 + 0.92 = 2.92 completes with the cycle unticked.
  if (sum >= Cleanliness::kLevelDone && GameplayScript_Handler::instance) {
    GameplayScript_Handler& controller = *GameplayScript_Handler::instance;
    controller.startRoutine(controller.levelFail_CompleteStatus(true));
  }
}
