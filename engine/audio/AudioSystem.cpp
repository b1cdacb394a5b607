/*
 * Holds the backend that sources talk to and the master volume, which outlives a change of
 * backend. A null backend is replaced by a NullAudioBackend on both ways in, so backend() can
 * dereference without a check.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  backend_->masterVolumeChanged(listenerVolume_);
}

void AudioSystem::setListenerVolume(float volume) {
  // std::clamp would let NaN through, so it becomes 0.
  listenerVolume_ = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
  backend_->masterVolumeChanged(listenerVolume_);
}

AudioSystem& installAudio(Engine& engine, std::unique_ptr<AudioBackend> backend) {
  if (AudioSystem* existing = engine.system<AudioSystem>()) {
    // The installed system is kept and only its backend changes, so references to it stay valid
    // and its master volume carries over.
    existing->setBackend(std::move(backend));
    return *existing;
  }
  return engine.addSystem(std::make_unique<AudioSystem>(std::move(backend)));
}

}  // namespace engine
