#pragma once

namespace engine {

class Engine;

// The listener's master volume, applied on top of every source. Lives on the engine's AudioSystem.
class AudioListener {
 public:
  AudioListener() = delete;

  // 0..1; 1 when no AudioSystem is installed.
  static float volume(Engine& engine);
  // Clamped to 0..1. Without an AudioSystem it logs a warning and changes nothing.
  static void setVolume(Engine& engine, float volume);
};

}  // namespace engine
