/*
 * Builds melody clips whose length follows from the notes: 8 notes of 0.25 s give 2 s, whatever
 * kind the recipe came with.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::melody(std::string name, SynthRecipe recipe) {
  recipe.kind = SynthKind::Melody;
  const float length = static_cast<float>(recipe.notes.size()) * recipe.noteSeconds;
  return std::make_shared<AudioClip>(std::move(name), length, std::move(recipe));
}

}  // namespace engine
