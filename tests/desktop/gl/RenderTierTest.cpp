// Built only with the desktop front end (a build without it has none of this to test).
#ifdef WASHDAY_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <sched.h>

#include "desktop/gl/RenderTier.h"

namespace {

// Checks how the view scale depends on tier, renderer and core count, and that the core count
// follows the cores this process may run on. The first test measures each case against its tier's
// usual scale: a smaller one must stay above half of it, the others must equal it. The second pins
// the process to one core, counts, and restores the mask.
TEST(RenderTier, OnlySoftwareGlOnFewCoresDrawsTheLowViewSmaller) {
  using engine::QualityTier;
  const float low = desktop::lookOf(QualityTier::Low).viewScale;
  const float high = desktop::lookOf(QualityTier::High).viewScale;
  struct Case {
    const char* what;
    QualityTier tier;
    bool software;
    int cores;
    bool smaller;
  };
  const Case cases[] = {
      {"software GL on two cores", QualityTier::Low, true, 2, true},
      {"software GL on one core", QualityTier::Low, true, 1, true},
      {"software GL on three cores", QualityTier::Low, true, 3, false},
      {"software GL, cores not known", QualityTier::Low, true, 0, false},
      {"a GPU on two cores", QualityTier::Low, false, 2, false},
      {"the high tier on two cores", QualityTier::High, true, 2, false},
  };
  for (const Case& c : cases) {
    const float usual = c.tier == QualityTier::Low ? low : high;
    const float scale = desktop::lookOn(c.tier, c.software, c.cores).viewScale;
    if (c.smaller) {
      EXPECT_LT(scale, usual) << c.what;
      EXPECT_GT(scale, 0.5f * usual) << c.what;
    } else {
      EXPECT_FLOAT_EQ(scale, usual) << c.what;
    }
  }
}

#ifdef __linux__
TEST(RenderTier, UsableCoresFollowsTheAffinity) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  const int held = desktop::usableCores();
  // Restored before the checks, so a failure cannot leave later tests on one core. The second
  // count then shows that the value is read afresh on each call.
  sched_setaffinity(0, sizeof(all), &all);
  EXPECT_EQ(held, 1);
  EXPECT_EQ(desktop::usableCores(), CPU_COUNT(&all));
}
#endif

}  // namespace

#endif
