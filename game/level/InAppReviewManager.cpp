#include "game/level/InAppReviewManager.h"

#include "engine/core/Engine.h"

InAppReviewManager::InAppReviewManager() { defineRoutine("RequestReview", &InAppReviewManager::RequestReview); }

engine::Routine InAppReviewManager::RequestReview() {
  _reviewManager = services().review.get();
  if (!_reviewManager) co_return;
  auto request = _reviewManager->requestReviewFlow();
  // The waits hold plain pointers: `request` and `launch` live in this frame until the end, and a
  // condition that owns a shared_ptr does not survive the awaiter's temporary being torn down here.
  const engine::ReviewRequest* pendingRequest = request.get();
  co_await engine::WaitUntil([pendingRequest] { return pendingRequest->done; });
  if (request->error != engine::ReviewErrorCode::NoError || !request->token) co_return;
  _playReviewInfo = *request->token;
  auto launch = _reviewManager->launchReviewFlow(*_playReviewInfo);
  const engine::ReviewLaunch* pendingLaunch = launch.get();
  co_await engine::WaitUntil([pendingLaunch] { return pendingLaunch->done; });
  _playReviewInfo.reset();
}
