#pragma once

#include <memory>

#include "engine/base/Ref.h"
#include "engine/core/Script.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// Plays the game's music and effects on three channels: music (looping: menu music, gameplay music or the
// spray loop), effects (a new effect cuts off the one playing) and level end (the jingles). Lives for the
// whole run; a later copy destroys its own object. Volumes last for the run only.
class SoundManager : public engine::Script {
 public:
  SoundManager();

  // The live sound manager; null when none is loaded.
  static engine::Ref<SoundManager> _SoundManager;

  std::shared_ptr<engine::AudioClip> mainMenuSound;
  std::shared_ptr<engine::AudioClip> gamePlaySound;
  std::shared_ptr<engine::AudioClip> buttonClick;
  std::shared_ptr<engine::AudioClip> levelFailed;
  std::shared_ptr<engine::AudioClip> levelComplete;
  std::shared_ptr<engine::AudioClip> WaterParticalSound;
  std::shared_ptr<engine::AudioClip> claimSound;
  std::shared_ptr<engine::AudioClip> wrongInput;
  std::shared_ptr<engine::AudioClip> correctInput;
  std::shared_ptr<engine::AudioClip> scanSound;
  std::shared_ptr<engine::AudioClip> calculatorBtn;
  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> sfxSource;
  engine::Ref<engine::AudioSource> levelFail_CompleteSource;

  void Awake() override;

  // Menu music on the music channel, then volume temp (usually 1.0).
  void playMainMenuSounds(float temp);
  void playMainMenuSounds();
  // Gameplay music on the music channel, then volume temp (0.65 at level start, 0.5 around spraying).
  void playGameplaySounds(float temp);
  void playGameplaySounds();
  // The spray loop on the music channel (replacing the music); volume unchanged.
  void playWaterParticalSounds();
  // The spray loop, then volume temp (0 silences it at the level end).
  void playWaterParticalSounds(float temp);
  void playButtonClickSound();
  void playLevelFailedSound();
  void playLevelCompleteSound();
  void CalculatorButtonClickSound();
  void ScanSound();
  // Stops the effects channel, then plays the wrong-input effect.
  void WrongInputSound();
  void CorrectInputSound();
  void ClaimSound();
  // Music volume: the float under "SFXVol", or val when none is stored (0 mutes, 1 full). A volume of 0
  // is the player's mute: it holds over every later music volume (level music, spraying) until a
  // musicVolume call gives more.
  void musicVolume(int val);
  // Effects volume: the float under "SFXVol", or val when none is stored.
  void sfxVolume(int val);
  // The player's mute choices of this run (the manager outlives scenes); the menu's toggles show them.
  bool musicMuted() const { return musicMuted_; }
  bool sfxMuted() const { return sfxMuted_; }
  // Master listener volume: the float under "Vol", or 1.0.
  void changeVolume();
  // No channel plays on load; music loops, effects and level end do not.
  void verifyAudioSources();

 private:
  // Sets the clip, then starts the channel from the beginning. A missing channel is logged and skipped.
  void playOn(const engine::Ref<engine::AudioSource>& channel, const std::shared_ptr<engine::AudioClip>& clip,
              const char* channelName);
  void setVolume(const engine::Ref<engine::AudioSource>& channel, float volume, const char* channelName);

  bool musicMuted_ = false;
  bool sfxMuted_ = false;
};
