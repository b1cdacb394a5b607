#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "game/audio/SoundManager.h"

namespace sound_rig {

// Object names of the three channels, as the null backend records them.
inline const std::string kMusic = "MusicChannel";
inline const std::string kEffects = "EffectsChannel";
inline const std::string kLevelEnd = "LevelEndChannel";

// Installs a recording audio backend and returns it.
inline engine::NullAudioBackend& installRecorder(engine::Engine& eng) {
  auto backend = std::make_unique<engine::NullAudioBackend>();
  engine::NullAudioBackend& ref = *backend;
  engine::installAudio(eng, std::move(backend));
  return ref;
}

inline std::shared_ptr<engine::AudioClip> clip(const std::string& name, float seconds = 3.0f) {
  return std::make_shared<engine::AudioClip>(name, seconds);
}

// A sound manager with its channels as children and one clip per field, each named after the field.
// The default manager's channels are named kMusic, kEffects and kLevelEnd.
inline SoundManager& addSoundManager(engine::Scene& scene, const std::string& name = "SoundManager") {
  engine::GameObject& root = scene.createObject(name);
  // The recorder tells channels apart by object name, so a second manager's channels carry its name.
  const std::string prefix = name == "SoundManager" ? "" : name + "/";
  auto channel = [&](const std::string& channelName) {
    auto& source = scene.createObject(prefix + channelName, &root).addComponent<engine::AudioSource>();
    // Scene content switches loop on everywhere, so the set-up visibly has to fix the channels.
    source.setLoop(true);
    return engine::Ref<engine::AudioSource>(source);
  };
  auto& sm = root.addComponent<SoundManager>();
  sm.mainMenuSound = clip("mainMenuSound", 30.0f);
  sm.gamePlaySound = clip("gamePlaySound", 30.0f);
  sm.buttonClick = clip("buttonClick", 0.2f);
  sm.levelFailed = clip("levelFailed");
  sm.levelComplete = clip("levelComplete");
  sm.WaterParticalSound = clip("WaterParticalSound", 2.0f);
  sm.claimSound = clip("claimSound");
  sm.wrongInput = clip("wrongInput");
  sm.correctInput = clip("correctInput");
  sm.scanSound = clip("scanSound");
  sm.calculatorBtn = clip("calculatorBtn");
  sm.musicSource = channel(kMusic);
  sm.sfxSource = channel(kEffects);
  sm.levelFail_CompleteSource = channel(kLevelEnd);
  return sm;
}

}  // namespace sound_rig
