/*
 * Routes each game sound to one of three audio sources and keeps the music and effects mute
 * choices. The play methods go through playOn, which swaps the clip and starts the source, and
 * volume changes to a channel go through setVolume, where a mute overrides the requested level.
 * Awake settles which copy lives before it configures the sources, so the channels and their clips
 * must be assigned by then or later re-checked with verifyAudioSources.
 */
#include "game/audio/SoundManager.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/state/PrefKeys.h"

engine::Ref<SoundManager> SoundManager::_SoundManager;

SoundManager::SoundManager() {
  // Scene UI events reach the sounds by name; the volume-taking forms are for code.
  defineOperation("playMainMenuSounds", static_cast<void (SoundManager::*)()>(&SoundManager::playMainMenuSounds));
  // The cast picks the overload without arguments; the bare name would be ambiguous next to the
  // float form. Methods with a single form need no cast.
  defineOperation("playGameplaySounds", static_cast<void (SoundManager::*)()>(&SoundManager::playGameplaySounds));
  defineOperation("playWaterParticalSounds",
                  static_cast<void (SoundManager::*)()>(&SoundManager::playWaterParticalSounds));
  defineOperation("playButtonClickSound", &SoundManager::playButtonClickSound);
  defineOperation("playLevelFailedSound", &SoundManager::playLevelFailedSound);
  defineOperation("playLevelCompleteSound", &SoundManager::playLevelCompleteSound);
  defineOperation("CalculatorButtonClickSound", &SoundManager::CalculatorButtonClickSound);
  defineOperation("ScanSound", &SoundManager::ScanSound);
  defineOperation("WrongInputSound", &SoundManager::WrongInputSound);
  defineOperation("CorrectInputSound", &SoundManager::CorrectInputSound);
  defineOperation("ClaimSound", &SoundManager::ClaimSound);
  defineOperation("musicVolume", &SoundManager::musicVolume);
  defineOperation("sfxVolume", &SoundManager::sfxVolume);
  defineOperation("changeVolume", &SoundManager::changeVolume);
  defineOperation("verifyAudioSources", &SoundManager::verifyAudioSources);
}

void SoundManager::Awake() {
  if (_SoundManager) {
    // The first sound manager of the run keeps playing; this copy goes.
    engine::destroy(gameObject());
    return;
  }
  _SoundManager = this;
  engine::dontDestroyOnLoad(gameObject());
  verifyAudioSources();
}

void SoundManager::verifyAudioSources() {
  // Holds a reference to the member Ref, not a copy, so the table is good only within this call.
  struct Channel {
    const engine::Ref<engine::AudioSource>& source;
    const char* name;
    bool loop;
  };
  const Channel channels[] = {
      {musicSource, "music", true}, {sfxSource, "effects", false}, {levelFail_CompleteSource, "level-end", false}};
  for (const Channel& c : channels) {
    if (!c.source) {
      log().error(std::string("SoundManager: no ") + c.name + " channel");
      // Goes on to the next channel, so one missing source does not leave the others unconfigured.
      continue;
    }
    c.source->setPlayOnAwake(false);
    c.source->setLoop(c.loop);
  }
}

void SoundManager::playOn(const engine::Ref<engine::AudioSource>& channel,
                          const std::shared_ptr<engine::AudioClip>& clip, const char* channelName) {
  if (!channel) {
    log().error(std::string("SoundManager: no ") + channelName + " channel");
    return;
  }
  // The clip has to be in place before play, or the source would start with the previous one.
  channel->setClip(clip);
  channel->play();
}

void SoundManager::setVolume(const engine::Ref<engine::AudioSource>& channel, float volume, const char* channelName) {
  if (!channel) {
    log().error(std::string("SoundManager: no ") + channelName + " channel");
    return;
  }
  // The music channel also carries the spray loop, and both stay silent while the player has muted music.
  const bool muted = channel == musicSource ? musicMuted_ : channel == sfxSource && sfxMuted_;
  // With music muted, a request for 0.65 reaches the source as 0. The level-end channel has no
  // mute flag and gets the volume as given.
  channel->setVolume(muted ? 0.0f : volume);
}

void SoundManager::playMainMenuSounds(float temp) {
  playOn(musicSource, mainMenuSound, "music");
  setVolume(musicSource, temp, "music");
}

// Leaves the channel at the volume last set, which may come from a different clip: after the spray
// loop was started at 0, this music is silent too.
void SoundManager::playMainMenuSounds() { playOn(musicSource, mainMenuSound, "music"); }

void SoundManager::playGameplaySounds(float temp) {
  playOn(musicSource, gamePlaySound, "music");
  setVolume(musicSource, temp, "music");
}

void SoundManager::playGameplaySounds() { playOn(musicSource, gamePlaySound, "music"); }

// Nothing here remembers the music that was playing; a caller that wants it back must start it
// again.
void SoundManager::playWaterParticalSounds() { playOn(musicSource, WaterParticalSound, "music"); }

void SoundManager::playWaterParticalSounds(float temp) {
  playOn(musicSource, WaterParticalSound, "music");
  setVolume(musicSource, temp, "music");
}

void SoundManager::playButtonClickSound() { playOn(sfxSource, buttonClick, "effects"); }

void SoundManager::playLevelFailedSound() { playOn(levelFail_CompleteSource, levelFailed, "level-end"); }

void SoundManager::playLevelCompleteSound() { playOn(levelFail_CompleteSource, levelComplete, "level-end"); }

void SoundManager::CalculatorButtonClickSound() { playOn(sfxSource, calculatorBtn, "effects"); }

void SoundManager::ScanSound() { playOn(sfxSource, scanSound, "effects"); }

void SoundManager::WrongInputSound() {
  // Tests the channel itself because stop comes before playOn; a missing channel is then logged
  // once, by playOn.
  if (sfxSource) sfxSource->stop();
  playOn(sfxSource, wrongInput, "effects");
}

void SoundManager::CorrectInputSound() { playOn(sfxSource, correctInput, "effects"); }

void SoundManager::ClaimSound() { playOn(sfxSource, claimSound, "effects"); }

void SoundManager::musicVolume(int val) {
  const float volume = prefs().getFloat(PrefKeys::SFXVol, static_cast<float>(val));
  // Must be updated before setVolume, which reads it. A volume of 0 sets the mute, so a later
  // playGameplaySounds(0.65) stays silent; a volume of 1 clears it and is applied at once.
  musicMuted_ = volume <= 0.0f;
  setVolume(musicSource, volume, "music");
}

void SoundManager::sfxVolume(int val) {
  const float volume = prefs().getFloat(PrefKeys::SFXVol, static_cast<float>(val));
  // Same order as for music: with the old flag still set, an unmuting call would send 0 to the
  // channel.
  sfxMuted_ = volume <= 0.0f;
  setVolume(sfxSource, volume, "effects");
}

// Acts on the listener, not on a channel, so the channel volumes and both mute flags stay as they
// are.
void SoundManager::changeVolume() { engine::AudioListener::setVolume(engine(), prefs().getFloat(PrefKeys::Vol, 1.0f)); }
