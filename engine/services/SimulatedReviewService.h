#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/services/ReviewService.h"

namespace engine {

// A review service that finishes operations after a set number of ticks and simulated seconds, with
// the error tests choose. Counts requests and launches.
class SimulatedReviewService : public ReviewService {
 public:
  std::shared_ptr<ReviewRequest> requestReviewFlow() override;
  std::shared_ptr<ReviewLaunch> launchReviewFlow(const ReviewToken& token) override;
  // One frame of dt seconds; an operation is done once both its ticks and its seconds have passed.
  void tick(double dt) override;
  // One frame that takes no time.
  void tick() { tick(0.0); }

  // Ticks before an operation is done. Usually 1; 0 finishes it inside the call.
  void setLatencyTicks(int ticks) { latencyTicks_ = ticks; }
  // Simulated seconds before an operation is done. Usually 0.
  void setLatencySeconds(double seconds) { latencySeconds_ = seconds; }
  // The error of requests started from now on. Usually NoError.
  void setRequestError(ReviewErrorCode error) { requestError_ = error; }
  // The error of launches started from now on. Usually NoError.
  void setLaunchError(ReviewErrorCode error) { launchError_ = error; }

  int requestCount() const { return requestCount_; }
  int launchCount() const { return launchCount_; }
  // Launches that finished without an error: the dialog was shown.
  int shownCount() const { return shownCount_; }

 private:
  struct Pending {
    std::shared_ptr<ReviewRequest> request;
    std::shared_ptr<ReviewLaunch> launch;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    int ticksLeft = 0;
    double secondsLeft = 0.0;
  };
  void startOrFinish(Pending pending);
  static bool due(const Pending& pending);
  void finish(Pending& pending);

  std::vector<Pending> pending_;
  std::set<uint64_t> unusedTokens_;
  uint64_t nextToken_ = 1;
  int latencyTicks_ = 1;
  double latencySeconds_ = 0.0;
  ReviewErrorCode requestError_ = ReviewErrorCode::NoError;
  ReviewErrorCode launchError_ = ReviewErrorCode::NoError;
  int requestCount_ = 0;
  int launchCount_ = 0;
  int shownCount_ = 0;
};

}  // namespace engine
