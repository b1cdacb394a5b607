/*
 * Blends the parts' progress into one smoothed value per frame. CalculateSubObjectsProgress adds
 * to last frame's result and ProgressBar divides, so the two must run as a pair in that order.
 * Past the threshold, the object either finishes the level itself or hands the decision to
 * EndGameDialogueScript.
 */
#include "game/washing/ParentObjectController.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/OffscreenIndicator.h"
#include "engine/ui/Image.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/washing/EndGameDialogueScript.h"
#include "game/washing/PlayerFire.h"
#include "game/washing/SubObjectController.h"

ParentObjectController::ParentObjectController() {
  defineOperation("CalculateSubObjectsProgress", &ParentObjectController::CalculateSubObjectsProgress);
  defineOperation("ProgressBar", &ParentObjectController::ProgressBar);
}

void ParentObjectController::Update() {
  CalculateSubObjectsProgress();
  ProgressBar();
}

void ParentObjectController::CalculateSubObjectsProgress() {
  for (const auto& part : SubObjects) {
    auto* sub = part ? part->getComponent<SubObjectController>() : nullptr;
    if (!sub) {
      // A lost part counts as dirty rather than stopping the whole object; said once, then counted.
      log().fault("ParentObjectController.missingPart:" + gameObject().name(),
                  "ParentObjectController: " + gameObject().name() + " has a part without SubObjectController");
      continue;
    }
    TotalProgress += sub->progress;
  }
}

void ParentObjectController::ProgressBar() {
  // The extra 1 stands for last frame's value, still in the sum. Three parts at 1 starting from 0
  // give 3 / 4 = 0.75, then 3.75 / 4 = 0.9375, past the threshold on the second frame. With steady
  // parts the value settles at their average. No parts means division by 1.
  TotalProgress = TotalProgress / static_cast<float>(SubObjects.size() + 1);
  if (SliderImage) SliderImage->setFillAmount(TotalProgress);
  if (!(TotalProgress > kCleanThreshold)) return;

  if (canWin) {
    if (EndGameDialogueScript::egdS) EndGameDialogueScript::egdS->checkLevelCompletion();
    return;
  }
  if (target) target->setEnabled(false);
  if (ParticalEffect) ParticalEffect->setActive(true);
  // Repeated every frame past the threshold, so a stream lit again is put out at the next update.
  if (PlayerFire::Instance && PlayerFire::Instance->waterparticle) {
    PlayerFire::setStream(*PlayerFire::Instance->waterparticle, false);
  }
  if (GameplayScript_Handler::instance) GameplayScript_Handler::instance->levelFail_CompleteStatusEvent(true);
}
