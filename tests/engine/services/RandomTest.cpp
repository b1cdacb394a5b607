/*
 * Checks a seeded generator for its bounds, its spread and its repeatability. Integer ranges
 * include the minimum and exclude the maximum, and fractions run from 0 up to but not including 1.
 * Fixed seeds make the statistical checks give the same result on each run. One test also compares
 * the generator inside the simulated services with one built directly from the same seed.
 */
#include "engine/services/SeededRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/services/Services.h"

using engine::SeededRandom;

namespace {

TEST(SeededRandom, RangeIsHalfOpenAndCoversEveryValue) {
  struct Case {
    int min, max;
  };
  // The last two ranges touch the limits of int, where careless arithmetic on the bounds would
  // overflow.
  for (Case c : {Case{0, 6}, Case{-3, 2}, Case{7, 8}, Case{INT_MIN, INT_MIN + 3}, Case{INT_MAX - 3, INT_MAX}}) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    SeededRandom random(42);
    std::map<int, int> seen;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
      int v = random.range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      ++seen[v];
    }
    const long span = static_cast<long>(c.max) - c.min;
    // The values were already checked to lie in range, so as many distinct ones as the span means
    // that none was missed.
    ASSERT_EQ(static_cast<long>(seen.size()), span);
    // Each value may be off by a fifth of its even share: for 0..6 that is 6000 / 6 = 1000, give
    // or take 200.
    for (auto [value, count] : seen) EXPECT_NEAR(count, draws / span, draws / span / 5) << value;
  }
}

TEST(SeededRandom, EmptyOrReversedRangeGivesItsMinimum) {
  SeededRandom random(1);
  EXPECT_EQ(random.range(5, 5), 5);
  // A reversed range returns its first argument, not the smaller of the two.
  EXPECT_EQ(random.range(5, 2), 5);
  EXPECT_EQ(random.range(INT_MAX, INT_MAX), INT_MAX);
}

TEST(SeededRandom, FullIntRangeStaysInside) {
  SeededRandom random(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width of this range is 2^32 - 1, which does not fit a signed int. Seeing both signs
    // shows that the draws are not stuck in one half.
    int v = random.range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(SeededRandom, SameSeedSameSequenceOtherSeedAnother) {
  // Alternates integer and fraction draws, so the comparison also covers how the two kinds of call
  // advance the shared state.
  auto sequence = [](uint64_t seed) {
    SeededRandom random(seed);
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) {
      values.push_back(static_cast<float>(random.range(0, 1000)));
      values.push_back(random.value01());
    }
    return values;
  };
  EXPECT_EQ(sequence(2024), sequence(2024));
  EXPECT_NE(sequence(2024), sequence(2025));

  engine::Services services = engine::Services::simulated(2024);
  SeededRandom direct(2024);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(services.random->range(0, 1000), direct.range(0, 1000));
}

TEST(SeededRandom, Value01StaysBelowOne) {
  SeededRandom random(9);
  // Start at the opposite ends, so the first draw replaces both.
  float low = 1.0f, high = 0.0f;
  for (int i = 0; i < 100000; ++i) {
    float v = random.value01();
    ASSERT_GE(v, 0.0f);
    // Rounding to float can turn a value just under 1 into exactly 1.0f, which many draws help to
    // reveal.
    ASSERT_LT(v, 1.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
}

}  // namespace
