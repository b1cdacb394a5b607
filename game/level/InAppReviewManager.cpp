/*
 * Looks up the review service at each request and hands the whole exchange to runReviewFlow, as
 * GameplayScript_Handler also does.
 */
#include "game/level/InAppReviewManager.h"

#include "engine/core/Engine.h"
#include "game/level/ReviewFlow.h"

InAppReviewManager::InAppReviewManager() { defineRoutine("RequestReview", &InAppReviewManager::RequestReview); }

engine::Routine InAppReviewManager::RequestReview() {
  _reviewManager = services().review.get();
  return runReviewFlow(_reviewManager, _playReviewInfo);
}
