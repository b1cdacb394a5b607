#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/audio/SynthRecipe.h"

namespace engine {

// A sound as data: a name, a length and how to synthesize it. Clips belong to the scenes and are shared
// by the sources that play them (std::shared_ptr<AudioClip>).
class AudioClip {
 public:
  AudioClip(std::string name, float lengthSeconds, SynthRecipe recipe = {})
      : name_(std::move(name)), length_(lengthSeconds > 0.0f ? lengthSeconds : 0.0f), recipe_(std::move(recipe)) {}

  const std::string& name() const { return name_; }
  // Seconds; never negative.
  float length() const { return length_; }
  const SynthRecipe& recipe() const { return recipe_; }

  // A melody clip whose length is the sum of its notes.
  static std::shared_ptr<AudioClip> melody(std::string name, SynthRecipe recipe);

 private:
  std::string name_;
  float length_;
  SynthRecipe recipe_;
};

}  // namespace engine
