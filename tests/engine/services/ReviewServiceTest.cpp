/*
 * Exercises a simulated two-step flow in which a request yields a token and a launch spends it.
 * Both calls return a result object at once, which later ticks complete in place, so the tests
 * keep the pointer and look at done again. Latency can be given in ticks or in seconds, and zero
 * latency completes inside the call. The error cases show which results carry a token and which
 * launches count as shown.
 */
#include "engine/services/SimulatedReviewService.h"

#include <gtest/gtest.h>

using engine::ReviewErrorCode;
using engine::ReviewToken;
using engine::SimulatedReviewService;

namespace {

TEST(SimulatedReviewService, RequestThenLaunchFinishAfterTheirTicks) {
  SimulatedReviewService review;
  // Applies to the request and to the launch separately, so each of them needs three ticks of its
  // own.
  review.setLatencyTicks(3);
  auto request = review.requestReviewFlow();
  EXPECT_FALSE(request->done);
  review.tick();
  review.tick();
  EXPECT_FALSE(request->done);
  review.tick();
  ASSERT_TRUE(request->done);
  EXPECT_EQ(request->error, ReviewErrorCode::NoError);
  // The token is optional and is dereferenced next, so the test must stop here if it is absent.
  ASSERT_TRUE(request->token);

  auto launch = review.launchReviewFlow(*request->token);
  for (int i = 0; i < 2; ++i) review.tick();
  EXPECT_FALSE(launch->done);
  review.tick();
  ASSERT_TRUE(launch->done);
  EXPECT_EQ(launch->error, ReviewErrorCode::NoError);
  EXPECT_EQ(review.requestCount(), 1);
  EXPECT_EQ(review.launchCount(), 1);
  // Counted apart from launches, because a launch that fails is not shown.
  EXPECT_EQ(review.shownCount(), 1);
}

TEST(SimulatedReviewService, SecondsOfLatencyAddUpOverFrames) {
  SimulatedReviewService review;
  review.setLatencySeconds(1.0);
  auto request = review.requestReviewFlow();
  // After 59 ticks about 0.983 s have passed. The sixtieth must complete the second even though
  // 1/60 is not exact in binary and the sum carries rounding error.
  for (int i = 0; i < 59; ++i) review.tick(1.0 / 60.0);
  EXPECT_FALSE(request->done);
  review.tick(1.0 / 60.0);
  EXPECT_TRUE(request->done) << "sixty frames of 1/60 s make the second";
}

TEST(SimulatedReviewService, ErrorsReachTheCaller) {
  struct Case {
    const char* name;
    ReviewErrorCode requestError;
    ReviewErrorCode launchError;
    bool reuseToken;
    bool madeUpToken;
    ReviewErrorCode expectedRequest;
    ReviewErrorCode expectedLaunch;
  };
  // A failed request leaves no token, so the launch after it is refused as invalid rather than
  // repeating the network error. A configured launch error is reported for a good token, and a
  // token is good for one launch.
  const Case cases[] = {
      {"request fails", ReviewErrorCode::NetworkError, ReviewErrorCode::NoError, false, false,
       ReviewErrorCode::NetworkError, ReviewErrorCode::InvalidRequest},
      {"launch fails", ReviewErrorCode::NoError, ReviewErrorCode::QuotaExceeded, false, false, ReviewErrorCode::NoError,
       ReviewErrorCode::QuotaExceeded},
      {"token used twice", ReviewErrorCode::NoError, ReviewErrorCode::NoError, true, false, ReviewErrorCode::NoError,
       ReviewErrorCode::InvalidRequest},
      {"made-up token", ReviewErrorCode::NoError, ReviewErrorCode::NoError, false, true, ReviewErrorCode::NoError,
       ReviewErrorCode::InvalidRequest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedReviewService review;
    // With no latency the results can be read straight after the calls, without ticking.
    review.setLatencyTicks(0);
    review.setRequestError(c.requestError);
    review.setLaunchError(c.launchError);
    auto request = review.requestReviewFlow();
    ASSERT_TRUE(request->done) << "no latency finishes inside the call";
    EXPECT_EQ(request->error, c.expectedRequest);
    EXPECT_EQ(request->token.has_value(), c.expectedRequest == ReviewErrorCode::NoError);

    // 999 was not issued by this service. When the request failed, value_or supplies a default
    // token, which must be refused as well.
    ReviewToken token = c.madeUpToken ? ReviewToken{999} : request->token.value_or(ReviewToken{});
    // This first launch spends the token and its result is ignored; the launch below is the one
    // being judged.
    if (c.reuseToken) review.launchReviewFlow(token);
    auto launch = review.launchReviewFlow(token);
    ASSERT_TRUE(launch->done);
    EXPECT_EQ(launch->error, c.expectedLaunch);
    // In the reuse case the first launch was shown and the second was not, giving 1. In the others
    // the only launch fails, giving 0.
    EXPECT_EQ(review.shownCount(), c.reuseToken ? 1 : 0);
  }
}

}  // namespace
