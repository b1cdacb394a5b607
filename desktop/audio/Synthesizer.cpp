/*
 * Turns a clip's recipe into mono samples. synthesize() makes a silent buffer of the clip's
 * length, the generator for the recipe's kind fills it, and gain and a last clamp are applied to
 * the result. tone() and melody() run a phase through wave() and shape it with envelope(), while
 * noise() filters a pseudo-random stream. No state is kept between calls.
 */
#include "desktop/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

namespace desktop {
namespace {

using engine::SynthKind;
using engine::SynthRecipe;
using engine::Waveform;

// One cycle of the wave at phase in [0, 1).
float wave(Waveform w, double phase) {
  // Keeps just the fraction, so callers may let the phase grow: 2.25 reads the wave at 0.25.
  const double p = phase - std::floor(phase);
  switch (w) {
    case Waveform::Sine: return static_cast<float>(std::sin(glm::two_pi<double>() * p));
    case Waveform::Square: return p < 0.5 ? 0.7f : -0.7f;
    // Rises from -1 at p = 0 to 1 at p = 0.5 and falls back, crossing 0 at 0.25 and 0.75.
    case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Waveform::Saw: return static_cast<float>(0.6 * (2.0 * p - 1.0));
  }
  return 0.0f;
}

// Linear attack, then hold, then linear release, over a note of `length` seconds at time t.
float envelope(const SynthRecipe& r, double t, double length) {
  // The lower bound of 0.1 ms keeps the divisions below valid when a recipe gives no attack or
  // release.
  const double attack = std::max(1e-4, static_cast<double>(r.attack));
  const double release = std::max(1e-4, static_cast<double>(r.release));
  double e = 1.0;
  if (t < attack) e = t / attack;
  // On a note too short for both ramps the lower one wins: with length 0.1 and both ramps 0.08, t
  // = 0.06 gives min(0.75, 0.5) = 0.5.
  if (t > length - release) e = std::min(e, std::max(0.0, (length - t) / release));
  return static_cast<float>(e);
}

void tone(const SynthRecipe& r, std::vector<float>& out, int rate, bool sweep) {
  const double length = static_cast<double>(out.size()) / rate;
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double f = r.frequency;
    // A sweep glides exponentially, which the ear hears as an even glide.
    if (sweep && r.frequency > 0.0f && r.endFrequency > 0.0f) {
      // Going from 200 to 800 Hz, the halfway point is 200 * 4^0.5 = 400 Hz, one octave from
      // either end.
      f = r.frequency * std::pow(static_cast<double>(r.endFrequency) / r.frequency, t / std::max(length, 1e-9));
    }
    // Adding up f / rate keeps the wave unbroken while f changes; taking f * t instead would bend
    // the glide.
    phase += f / rate;
    out[i] = wave(r.waveform, phase) * envelope(r, t, length);
  }
}

void noise(const SynthRecipe& r, std::vector<float>& out, int rate) {
  // The generator is an xorshift, which would stay at zero forever if started there. The fixed
  // start makes each render of a recipe the same.
  uint32_t state = 0x2545F491u;
  auto white = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  };
  // A band-pass biquad around the recipe's frequency (RBJ cookbook form, Q about 0.8).
  const double w0 = glm::two_pi<double>() * std::clamp(static_cast<double>(r.frequency), 20.0, rate * 0.45) / rate;
  const double alpha = std::sin(w0) / (2.0 * 0.8);
  const double a0 = 1.0 + alpha;
  const double b0 = alpha / a0, b2 = -alpha / a0, a1 = -2.0 * std::cos(w0) / a0, a2 = (1.0 - alpha) / a0;
  // Render a little extra and fade that tail into the head: the last sample then runs on into the first.
  const std::size_t n = out.size();
  // A twentieth of a second, but at most a quarter of the clip: at 44100 Hz that is 2205 samples,
  // and 1000 for a clip of 4000.
  const std::size_t fade = std::min(n / 4, static_cast<std::size_t>(rate / 20));
  std::vector<float> raw(n + fade);
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // Starts just above zero so that the divisions by it hold even for a silent result.
  float peak = 1e-6f;
  for (float& s : raw) {
    const double x = white();
    // The x1 term is absent because that coefficient is zero in this band-pass; x1 is kept only to
    // become x2.
    const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    s = static_cast<float>(y);
    peak = std::max(peak, std::abs(s));
  }
  for (std::size_t i = 0; i < n; ++i) out[i] = raw[i] / peak;
  // At i = 0 this yields raw[n], the sample the filter produced right after the clip's last one,
  // and then shifts gradually to raw[i].
  for (std::size_t i = 0; i < fade; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(fade);
    out[i] = (raw[i] * k + raw[n + i] * (1.0f - k)) / peak;
  }
}

void melody(const SynthRecipe& r, std::vector<float>& out, int rate) {
  if (r.notes.empty() || r.noteSeconds <= 0.0f) return;
  // At least one sample, since the index is divided by this below. A note of 0.25 s at 44100 Hz
  // has 11025.
  const std::size_t perNote = std::max<std::size_t>(1, static_cast<std::size_t>(r.noteSeconds * rate));
  const double noteLength = static_cast<double>(perNote) / rate;
  double phase = 0.0, phase2 = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // The tune starts over until the clip is full: with three notes of 11025 samples, sample 33075
    // is back at note 0.
    const std::size_t n = (i / perNote) % r.notes.size();
    const float f = r.notes[n];
    const double t = static_cast<double>(i % perNote) / rate;
    if (t == 0.0) phase = phase2 = 0.0;
    // A frequency of zero or less is a rest, and the buffer is already silent there.
    if (f <= 0.0f) continue;
    phase += f / rate;
    float s = wave(r.waveform, phase);
    if (r.harmony > 0.0f) {
      // The harmony is a ratio to the note: 1.5 on 440 Hz adds a voice at 660 Hz. The weights
      // below sum to 1, so the mix stays in the wave's range.
      phase2 += f * r.harmony / rate;
      s = 0.65f * s + 0.35f * wave(r.waveform, phase2);
    }
    out[i] = s * envelope(r, t, noteLength);
  }
}

}  // namespace

std::vector<float> synthesize(const engine::AudioClip& clip, int sampleRate) {
  const int rate = std::max(1000, sampleRate);
  std::vector<float> out(static_cast<std::size_t>(std::lround(clip.length() * rate)), 0.0f);
  if (out.empty()) return out;
  const SynthRecipe& r = clip.recipe();
  switch (r.kind) {
    case SynthKind::Tone: tone(r, out, rate, false); break;
    case SynthKind::Sweep: tone(r, out, rate, true); break;
    case SynthKind::Noise: noise(r, out, rate); break;
    case SynthKind::Melody: melody(r, out, rate); break;
  }
  const float gain = std::clamp(r.gain, 0.0f, 1.0f);
  for (float& s : out) s = std::clamp(s * gain, -1.0f, 1.0f);
  return out;
}

}  // namespace desktop
