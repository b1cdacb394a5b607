#include "engine/services/SimulatedReviewService.h"

#include <utility>

namespace engine {

std::shared_ptr<ReviewRequest> SimulatedReviewService::requestReviewFlow() {
  ++requestCount_;
  auto request = std::make_shared<ReviewRequest>();
  startOrFinish(Pending{request, nullptr, requestError_, latencyTicks_, latencySeconds_});
  return request;
}

std::shared_ptr<ReviewLaunch> SimulatedReviewService::launchReviewFlow(const ReviewToken& token) {
  ++launchCount_;
  auto launch = std::make_shared<ReviewLaunch>();
  ReviewErrorCode error = launchError_;
  // A token is spent by its first launch, like the store's; a made-up or reused one is an error.
  if (unusedTokens_.erase(token.id) == 0 && error == ReviewErrorCode::NoError) error = ReviewErrorCode::InvalidRequest;
  startOrFinish(Pending{nullptr, launch, error, latencyTicks_, latencySeconds_});
  return launch;
}

void SimulatedReviewService::tick(double dt) {
  for (Pending& pending : pending_) {
    --pending.ticksLeft;
    pending.secondsLeft -= dt;
  }
  // Finish in the order started; a finished operation leaves the list.
  std::vector<Pending> still;
  for (Pending& pending : pending_) {
    if (due(pending)) {
      finish(pending);
    } else {
      still.push_back(std::move(pending));
    }
  }
  pending_ = std::move(still);
}

void SimulatedReviewService::startOrFinish(Pending pending) {
  if (due(pending)) {
    finish(pending);
  } else {
    pending_.push_back(std::move(pending));
  }
}

bool SimulatedReviewService::due(const Pending& pending) {
  // Sixty steps of 1/60 s add up to a hair under a second; that still counts as a second.
  return pending.ticksLeft <= 0 && pending.secondsLeft <= 1e-9;
}

void SimulatedReviewService::finish(Pending& pending) {
  if (pending.request) {
    pending.request->error = pending.error;
    if (pending.error == ReviewErrorCode::NoError) {
      pending.request->token = ReviewToken{nextToken_};
      unusedTokens_.insert(nextToken_++);
    }
    pending.request->done = true;
  } else {
    pending.launch->error = pending.error;
    if (pending.error == ReviewErrorCode::NoError) ++shownCount_;
    pending.launch->done = true;
  }
}

}  // namespace engine
