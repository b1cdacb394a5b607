#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

namespace desktop {

// Renders a clip's recipe to mono samples in [-1, 1] at `sampleRate`, exactly as long as the clip.
// Every note is enveloped so nothing clicks; noise is cross-faded at its ends so it loops without a seam.
// The same clip always renders the same samples.
std::vector<float> synthesize(const engine::AudioClip& clip, int sampleRate);

}  // namespace desktop
