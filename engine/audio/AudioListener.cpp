/*
 * Forwards the master volume to the AudioSystem of the given engine, looked up afresh on each
 * call; nothing is stored here, so a volume set before a system is installed is not applied later.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

float AudioListener::volume(Engine& engine) {
  AudioSystem* audio = engine.system<AudioSystem>();
  return audio ? audio->listenerVolume() : 1.0f;
}

void AudioListener::setVolume(Engine& engine, float volume) {
  AudioSystem* audio = engine.system<AudioSystem>();
  if (!audio) {
    engine.log().warn("AudioListener: no audio system installed, master volume unchanged");
    return;
  }
  audio->setListenerVolume(volume);
}

}  // namespace engine
