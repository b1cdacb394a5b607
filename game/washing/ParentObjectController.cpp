/*
 * Turns the parts' progress into one smoothed value and announces what came clean. Each frame the
 * parts' sum is added onto the last frame's TotalProgress, ProgressBar divides it and raises the
 * per-frame event, and raiseNewlyClean then raises the one-time ones. The first two steps must
 * alternate, since the sum piles up until it is divided.
 */
#include "game/washing/ParentObjectController.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/OffscreenIndicator.h"
#include "engine/ui/Image.h"
#include "game/washing/Cleanliness.h"
#include "game/washing/SubObjectController.h"

ParentObjectController::ParentObjectController() {
  defineOperation("CalculateSubObjectsProgress", &ParentObjectController::CalculateSubObjectsProgress);
  defineOperation("ProgressBar", &ParentObjectController::ProgressBar);
}

void ParentObjectController::Update() {
  CalculateSubObjectsProgress();
  ProgressBar();
  raiseNewlyClean();
}

void ParentObjectController::CalculateSubObjectsProgress() {
  for (const auto& part : SubObjects) {
    auto* sub = part ? part->getComponent<SubObjectController>() : nullptr;
    if (!sub) {
      // A lost part counts as dirty rather than stopping the whole object; said once, then counted.
      log().fault("ParentObjectController.missingPart:" + gameObject().name(),
                  "ParentObjectController: " + gameObject().name() + " has a part without SubObjectController");
      // Adds nothing yet stays in the divisor: with one of four parts lost the total settles at
      // 0.75 at most.
      continue;
    }
    TotalProgress += sub->progress;
  }
}

void ParentObjectController::ProgressBar() {
  // The old total is one of the N + 1 terms, so the value closes in on the parts' mean. From 0,
  // four washed parts give 4 / 5 = 0.8, then 4.8 / 5 = 0.96, clean on the second frame.
  TotalProgress = TotalProgress / static_cast<float>(SubObjects.size() + 1);
  if (SliderImage) SliderImage->setFillAmount(TotalProgress);
  if (!Cleanliness::vehicleClean(TotalProgress)) return;

  // One of several vehicles leaves its marker and effect to the multi-vehicle check.
  if (!canWin) {
    if (target) target->setEnabled(false);
    if (ParticalEffect) ParticalEffect->setActive(true);
  }
  Cleanliness::cleanThisFrame.raise(*this);
}

void ParentObjectController::raiseNewlyClean() {
  partsWashed_.resize(SubObjects.size(), false);
  for (std::size_t i = 0; i < SubObjects.size(); ++i) {
    if (partsWashed_[i]) continue;
    const auto* sub = SubObjects[i] ? SubObjects[i]->getComponent<SubObjectController>() : nullptr;
    if (!sub || !Cleanliness::partWashed(sub->progress)) continue;
    partsWashed_[i] = true;
    Cleanliness::partCleaned.raise(*this, i);
  }
  // The mean can pass kClean with parts still below 1, so this may come before the last
  // partCleaned.
  if (!cleanRaised_ && Cleanliness::vehicleClean(TotalProgress)) {
    cleanRaised_ = true;
    Cleanliness::vehicleCleaned.raise(*this);
  }
}
