/*
 * Turns the stored settings into what the engine uses: a volume per audio group and a UI zoom set
 * from the text size in the Time phase.
 */
#include "engine/settings/PlayerSettings.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

// The master slider is not included; a group outside the switch gets 1, which leaves its volume
// unchanged.
float VolumeSliders::of(AudioGroup group) const {
  switch (group) {
    case AudioGroup::Music: return music;
    case AudioGroup::Effects: return effects;
    case AudioGroup::LevelEnd: return levelEnd;
  }
  return 1.0f;
}

void PlayerSettings::resetToDefaults() {
  const std::string kept = keptJson;
  const PadInfo padInHand = pad;
  spray = SprayMode::Hold;
  stickDeadZone = 0.2f;
  volumes = {};
  textScale = 1.0f;
  highContrast = false;
  reduceMotion = false;
  controls.resetToDefaults();
  keptJson = kept;
  pad = padInHand;
  // Moves the version even if the fields already held their defaults.
  changed();
}

void PlayerSettings::run(FramePhase phase, Engine& engine) {
  // Set again on each Time phase, so a new text size takes effect without changed().
  if (phase == FramePhase::Time) engine.setUiZoom(uiZoomForTextScale(textScale));
}

float uiZoomForTextScale(float textScale) { return textScale > 1.0f ? std::sqrt(textScale) : 1.0f; }

PlayerSettings* playerSettings(Engine& engine) { return engine.system<PlayerSettings>(); }
const PlayerSettings* playerSettings(const Engine& engine) { return engine.system<PlayerSettings>(); }

PlayerSettings& installPlayerSettings(Engine& engine) {
  if (auto* s = engine.system<PlayerSettings>()) return *s;
  return engine.addSystem(std::make_unique<PlayerSettings>());
}

}  // namespace engine
