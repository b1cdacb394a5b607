#pragma once

#include <vector>

namespace engine {

// The wave a tone is made of.
enum class Waveform { Sine, Square, Triangle, Saw };

// What a clip sounds like, as instructions a front end can synthesize (no sample data is shipped).
enum class SynthKind {
  Tone,    // one note at `frequency`
  Sweep,   // a glide from `frequency` to `endFrequency`
  Noise,   // filtered noise; `frequency` is the filter's centre (water spray, hiss)
  Melody,  // `notes` one after another, each `noteSeconds` long
};

struct SynthRecipe {
  SynthKind kind = SynthKind::Tone;
  Waveform waveform = Waveform::Sine;
  // Hz. Usually 440.
  float frequency = 440.0f;
  // Hz, for Sweep.
  float endFrequency = 440.0f;
  // Melody notes in Hz; 0 is a rest.
  std::vector<float> notes;
  float noteSeconds = 0.25f;
  // A second voice a fixed ratio above each note (1.5 a fifth); 0 for none.
  float harmony = 0.0f;
  // Peak level before the source's volume, 0..1.
  float gain = 0.6f;
  // Envelope of each note, in seconds.
  float attack = 0.005f;
  float release = 0.05f;

  bool operator==(const SynthRecipe&) const = default;
};

}  // namespace engine
