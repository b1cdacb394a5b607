#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

// Why a review operation failed; NoError when it did not.
enum class ReviewErrorCode { NoError, ServiceUnavailable, NetworkError, QuotaExceeded, InvalidRequest, InternalError };

// Permission to show the review dialog once, handed out by a successful request.
struct ReviewToken {
  uint64_t id = 0;
};

// A request in flight: done turns true on a later frame, with either a token or an error.
struct ReviewRequest {
  bool done = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  std::optional<ReviewToken> token;
};

// A launch of the dialog in flight: done turns true when the store has shown (or skipped) it.
struct ReviewLaunch {
  bool done = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
};

// The store's in-app review dialog, asynchronous in two steps: request a flow, then launch it with
// the token. Callers keep the shared operation and check done each frame.
class ReviewService {
 public:
  virtual ~ReviewService() = default;
  // Starts a request for a review flow.
  virtual std::shared_ptr<ReviewRequest> requestReviewFlow() = 0;
  // Shows the dialog for a token from a finished request; each token works once.
  virtual std::shared_ptr<ReviewLaunch> launchReviewFlow(const ReviewToken& token) = 0;
  // The engine calls this once per frame with the unscaled frame time; operations finish here.
  virtual void tick(double dt) { (void)dt; }
};

}  // namespace engine
