#include "game/level/ReviewFlow.h"

engine::Routine runReviewFlow(engine::ReviewService* service, std::optional<engine::ReviewToken>& token) {
  if (!service) co_return;
  auto request = service->requestReviewFlow();
  // The waits hold plain pointers: `request` and `launch` live in this frame until the end (see WaitUntil).
  const engine::ReviewRequest* pendingRequest = request.get();
  co_await engine::WaitUntil([pendingRequest] { return pendingRequest->done; });
  if (request->error != engine::ReviewErrorCode::NoError || !request->token) co_return;
  token = *request->token;
  auto launch = service->launchReviewFlow(*token);
  const engine::ReviewLaunch* pendingLaunch = launch.get();
  co_await engine::WaitUntil([pendingLaunch] { return pendingLaunch->done; });
  token.reset();
}
