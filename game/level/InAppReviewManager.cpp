#include "game/level/InAppReviewManager.h"

#include "engine/core/Engine.h"

InAppReviewManager::InAppReviewManager() { defineRoutine("RequestReview", &InAppReviewManager::RequestReview); }

engine::Routine InAppReviewManager::RequestReview() {
  _reviewManager = services().review.get();
  if (!_reviewManager) co_return;
  auto request = _reviewManager->requestReviewFlow();
  co_await engine::WaitUntil([request] { return request->done; });
  if (request->error != engine::ReviewErrorCode::NoError || !request->token) co_return;
  _playReviewInfo = *request->token;
  auto launch = _reviewManager->launchReviewFlow(*_playReviewInfo);
  co_await engine::WaitUntil([launch] { return launch->done; });
  _playReviewInfo.reset();
}
