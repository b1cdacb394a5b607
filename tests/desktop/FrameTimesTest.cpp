#include <gtest/gtest.h>

#include <vector>

#include "desktop/FrameTimes.h"

namespace {

struct PacingCase {
  const char* name;
  std::vector<double> intervals;
  double p50, p95, p99;
};

class FrameTimesPercentiles : public testing::TestWithParam<PacingCase> {};

TEST_P(FrameTimesPercentiles, AreNearestRankOfTheSwapIntervals) {
  desktop::FrameTimes times;
  double at = 100.0;
  times.noteSwap(at);
  for (double d : GetParam().intervals) times.noteSwap(at += d);
  const auto s = times.summary();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->frames, GetParam().intervals.size());
  EXPECT_NEAR(s->p50, GetParam().p50, 1e-9);
  EXPECT_NEAR(s->p95, GetParam().p95, 1e-9);
  EXPECT_NEAR(s->p99, GetParam().p99, 1e-9);
}

std::vector<double> steadyWithHitches() {
  // 90 frames of 16 ms and ten hitches of 20, 22, ... 38 ms spread among them, longest first.
  std::vector<double> v(90, 0.016);
  for (int k = 9; k >= 0; --k) v.insert(v.begin() + 9 * k, 0.020 + 0.002 * k);
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTimesPercentiles,
    testing::Values(PacingCase{"one", {0.020}, 0.020, 0.020, 0.020},
                    PacingCase{"two", {0.010, 0.030}, 0.010, 0.030, 0.030},
                    PacingCase{"hitches", steadyWithHitches(), 0.016, 0.028, 0.036}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameTimes, FirstSwapOnlyStartsTheCountAndClearStartsAgain) {
  desktop::FrameTimes times;
  times.noteSwap(1.0);
  EXPECT_FALSE(times.summary());
  times.noteSwap(1.5);
  times.clear();
  EXPECT_FALSE(times.summary());
  // After a clear the gap to the next swap (a pause, a loading screen) is not a frame.
  times.noteSwap(9.0);
  times.noteSwap(9.02);
  ASSERT_TRUE(times.summary());
  EXPECT_NEAR(times.summary()->p99, 0.02, 1e-9);
}

}  // namespace
