#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/System.h"

namespace engine {

class Engine;

// The engine-wide audio: owns the backend sources talk to and the listener's master volume.
class AudioSystem : public System {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

  AudioBackend& backend() { return *backend_; }
  // Swaps the device; the new backend hears the current master volume.
  void setBackend(std::unique_ptr<AudioBackend> backend);

  // 0..1 (clamped). Usually 1.
  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float volume);

  // Sources push their changes as they happen; nothing runs per frame.
  void run(FramePhase, Engine&) override {}

 private:
  std::unique_ptr<AudioBackend> backend_;
  float listenerVolume_ = 1.0f;
};

// Installs the audio system with this backend (or swaps the backend of the one installed). A null
// backend pointer installs a NullAudioBackend.
AudioSystem& installAudio(Engine& engine, std::unique_ptr<AudioBackend> backend);

}  // namespace engine
