#pragma once

#include <string>

#include "engine/audio/AudioGroup.h"
#include "engine/core/System.h"
#include "engine/input/ControlBindings.h"
#include "engine/input/PadPrompts.h"

namespace engine {

class Engine;

// Spraying: held while the fire input is held (the default), or one press to start and one to stop.
enum class SprayMode { Hold, Toggle };

// The player's sliders, 0..1, applied on top of the game's own volumes.
struct VolumeSliders {
  float master = 1.0f;
  float music = 1.0f;
  float effects = 1.0f;
  float levelEnd = 1.0f;
  float of(AudioGroup group) const;
};

// Limits of the settings a player can set, for the card and for reading a file.
struct SettingLimits {
  static constexpr float kMinTextScale = 1.0f, kMaxTextScale = 2.0f;
  static constexpr float kMinDeadZone = 0.05f, kMaxDeadZone = 0.6f;
  static constexpr float kMinCameraSpeed = 0.25f, kMaxCameraSpeed = 3.0f;
};

// The player's own settings beside the game's saves: controls, spraying, volumes, text size, contrast and
// motion. The settings card writes them, the game and the front ends read them. Call changed() after
// writing a field so the saver and the readers that cache notice; binding changes count by themselves.
class PlayerSettings : public System {
 public:
  ControlBindings controls;
  PadInfo pad;
  SprayMode spray = SprayMode::Hold;
  // Stick deflections below this read as zero.
  float stickDeadZone = 0.2f;
  VolumeSliders volumes;
  // Every text of menus, panels and the HUD is drawn this many times its size. Usually 1.
  float textScale = 1.0f;
  // Panels and bars drawn with stronger edges and darker backs.
  bool highContrast = false;
  // No sway, shake, pulsing or fast flashes; effects keep their sound.
  bool reduceMotion = false;
  // Keys a newer version wrote, kept as JSON text so a save here does not lose them.
  std::string keptJson = "{}";

  void changed() { ++version_; }
  // Changes so far (fields and bindings together); a saver writes when it moves.
  unsigned version() const { return version_ + controls.version(); }
  // Everything back to the defaults (kept keys too stay); the camera look settings are the caller's.
  void resetToDefaults();

  // At the frame's start, hands the engine the UI zoom that the text size asks for.
  void run(FramePhase phase, Engine& engine) override;

 private:
  unsigned version_ = 0;
};

// How much larger the UI's boxes are laid out for a text size: the square root of it, so a 200 % text
// gets boxes 1.41 times as large (and the layouts of a smaller screen) and grows the rest of the way inside
// its box where the box has room. 1 for 100 % and below.
float uiZoomForTextScale(float textScale);

// The engine's settings; null when none are installed (readers then use the defaults).
PlayerSettings* playerSettings(Engine& engine);
const PlayerSettings* playerSettings(const Engine& engine);
// Installs the settings once and returns them.
PlayerSettings& installPlayerSettings(Engine& engine);

}  // namespace engine
