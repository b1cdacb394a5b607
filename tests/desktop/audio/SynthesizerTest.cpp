// Built only with the desktop front end (a build without it has none of this to test).
#ifdef WASHDAY_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "desktop/audio/Synthesizer.h"

namespace {

using engine::AudioClip;
using engine::SynthKind;
using engine::SynthRecipe;
using engine::Waveform;

constexpr int kRate = 22050;

// Counts sign changes between neighbours in the half-open range from..to. Zero counts as
// non-negative, so pure silence gives no crossings.
int crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return n;
}

float peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

struct ClipCase {
  const char* name;
  SynthRecipe recipe;
  float seconds;
};

TEST(Synthesizer, EveryKindIsExactlyAsLongAsItsClipAndBoundedByGain) {
  SynthRecipe tone;
  tone.frequency = 440.0f;
  tone.gain = 0.5f;
  // Copies the tone, so the sweep starts from 440 Hz and keeps the gain of 0.5.
  SynthRecipe sweep = tone;
  sweep.kind = SynthKind::Sweep;
  sweep.waveform = Waveform::Square;
  sweep.endFrequency = 1760.0f;
  SynthRecipe noise;
  noise.kind = SynthKind::Noise;
  noise.frequency = 3000.0f;
  SynthRecipe tune;
  tune.kind = SynthKind::Melody;
  tune.waveform = Waveform::Triangle;
  // Four notes of 0.125 s fill the 0.5 s clip listed below; the 0.0 is a rest.
  tune.notes = {523.25f, 0.0f, 659.25f, 783.99f};
  tune.noteSeconds = 0.125f;
  tune.harmony = 1.5f;
  const ClipCase cases[] = {{"tone", tone, 0.3f}, {"sweep", sweep, 0.4f}, {"noise", noise, 1.0f}, {"melody", tune, 0.5f}};
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto samples = desktop::synthesize(AudioClip(c.name, c.seconds, c.recipe), kRate);
    // The length is rounded to the nearest sample: 0.3 s at 22050 Hz is 6615 samples.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(std::lround(c.seconds * kRate)));
    EXPECT_LE(peak(samples), c.recipe.gain + 1e-6f);
    EXPECT_GT(peak(samples), c.recipe.gain * 0.5f);
    // Enveloped ends: no click when the clip starts or stops.
    if (c.recipe.kind != SynthKind::Noise) {
      EXPECT_NEAR(samples.front(), 0.0f, 0.05f);
      EXPECT_NEAR(samples.back(), 0.0f, 0.05f);
    }
    // The same recipe must give identical samples each time, noise included.
    EXPECT_EQ(samples, desktop::synthesize(AudioClip(c.name, c.seconds, c.recipe), kRate));
  }
}

TEST(Synthesizer, PitchFollowsTheRecipe) {
  SynthRecipe r;
  r.frequency = 440.0f;
  const auto a = desktop::synthesize(AudioClip("a", 1.0f, r), kRate);
  // A wave crosses zero twice a cycle, so 440 Hz for one second gives about 880; the margin of 4
  // covers the ends.
  EXPECT_NEAR(crossings(a, 0, a.size()), 880, 4);

  r.kind = SynthKind::Sweep;
  r.frequency = 200.0f;
  r.endFrequency = 1600.0f;
  const auto s = desktop::synthesize(AudioClip("s", 1.0f, r), kRate);
  const std::size_t tenth = s.size() / 10;
  // The end frequencies are 8 times apart, but each tenth spans part of the glide, so the test
  // asks only for more than 4 times the crossings.
  EXPECT_GT(crossings(s, s.size() - tenth, s.size()), 4 * crossings(s, 0, tenth));

  // A rest is silent.
  r = SynthRecipe{};
  r.kind = SynthKind::Melody;
  r.notes = {440.0f, 0.0f};
  r.noteSeconds = 0.25f;
  const auto m = desktop::synthesize(AudioClip("m", 0.5f, r), kRate);
  // Two notes of 0.25 s split the clip in half, so the second half is the rest and must be exactly
  // zero, not merely quiet.
  const std::vector<float> rest(m.begin() + m.size() / 2, m.end());
  EXPECT_EQ(peak(rest), 0.0f);
}

TEST(Synthesizer, NoiseLoopsWithoutASeam) {
  SynthRecipe r;
  r.kind = SynthKind::Noise;
  // Low, so neighbouring samples are close and a seam would stand out.
  r.frequency = 40.0f;
  for (float seconds : {0.5f, 0.7f, 1.0f, 1.3f}) {
    const auto s = desktop::synthesize(AudioClip("spray", seconds, r), kRate);
    double meanStep = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) meanStep += std::abs(s[i] - s[i - 1]);
    meanStep /= static_cast<double>(s.size() - 1);
    // In a loop the first sample follows the last, so that jump may be at most three times the
    // average step between neighbours.
    EXPECT_LE(std::abs(s.front() - s.back()), 3.0 * meanStep) << seconds << " s";
  }
  // A clip of no length gives an empty buffer rather than a stray sample.
  EXPECT_EQ(desktop::synthesize(AudioClip("empty", 0.0f, r), kRate).size(), 0u);
}

}  // namespace

#endif  // WASHDAY_HAVE_DESKTOP
