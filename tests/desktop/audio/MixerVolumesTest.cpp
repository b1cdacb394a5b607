// Built only with the desktop front end (a build without it has none of this to test).
#ifdef WASHDAY_HAVE_DESKTOP

#include <cmath>

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "desktop/audio/MixerAudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/settings/PlayerSettings.h"
#include "tests/game/audio/SoundRig.h"
#include "tests/support/SceneTest.h"

namespace {

using namespace sound_rig;

// The sound manager playing through SDL_mixer on SDL's silent dummy device, so what the mixer holds for
// each channel can be read back.
class SettingsVolumes : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    auto mixer = std::make_unique<desktop::MixerAudioBackend>(engine().log(), &settings().volumes);
    if (!mixer->open()) GTEST_SKIP() << "no dummy audio device: " << SDL_GetError();
    mixer_ = mixer.get();
    engine::installAudio(engine(), std::move(mixer));
    open([&](engine::Scene& s) { sm_ = &addSoundManager(s); });
    sm_->musicSource->setGroup(engine::AudioGroup::Music);
    sm_->levelFail_CompleteSource->setGroup(engine::AudioGroup::LevelEnd);
    step();
  }
  void TearDown() override {
    // The device goes with the backend, before the next test opens its own.
    if (mixer_) engine::installAudio(engine(), nullptr);
  }

  engine::PlayerSettings& settings() { return *engine::playerSettings(engine()); }
  int mixerVolume(const engine::Ref<engine::AudioSource>& source) const { return mixer_->mixerVolume(*source); }
  static int expected(float gain) { return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)); }

  desktop::MixerAudioBackend* mixer_ = nullptr;
  SoundManager* sm_ = nullptr;
};

TEST_F(SettingsVolumes, TheMixerGetsTheGamesVolumeTimesTheChannelSliderTimesTheMaster) {
  struct Case {
    const char* what;
    engine::VolumeSliders sliders;
    float listener;
    // The game's own calls, then the channel and the gain it should reach the mixer with.
    std::function<void(SoundManager&)> play;
    engine::AudioGroup channel;
    float gain;
  };
  const Case cases[] = {
      {"menu music, sliders full", {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, [](SoundManager& s) { s.playMainMenuSounds(1.0f); },
       engine::AudioGroup::Music, 1.0f},
      {"gameplay music at half master and half music", {0.5f, 0.5f, 1.0f, 1.0f}, 1.0f,
       [](SoundManager& s) { s.playGameplaySounds(0.65f); }, engine::AudioGroup::Music, 0.65f * 0.25f},
      {"the music slider leaves the clicks alone", {1.0f, 0.0f, 1.0f, 1.0f}, 1.0f,
       [](SoundManager& s) { s.playButtonClickSound(); }, engine::AudioGroup::Effects, 1.0f},
      {"effects slider and listener volume", {0.8f, 1.0f, 0.5f, 1.0f}, 0.5f,
       [](SoundManager& s) { s.playButtonClickSound(); }, engine::AudioGroup::Effects, 0.8f * 0.5f * 0.5f},
      {"level-end jingle", {1.0f, 1.0f, 1.0f, 0.3f}, 1.0f, [](SoundManager& s) { s.playLevelCompleteSound(); },
       engine::AudioGroup::LevelEnd, 0.3f},
      {"music toggled off stays silent at full sliders", {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f,
       [](SoundManager& s) {
         s.playMainMenuSounds(1.0f);
         s.musicVolume(0);
       },
       engine::AudioGroup::Music, 0.0f},
      {"sound toggled off stays silent at full sliders", {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f,
       [](SoundManager& s) {
         s.sfxVolume(0);
         s.playButtonClickSound();
       },
       engine::AudioGroup::Effects, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings().volumes = c.sliders;
    engine().system<engine::AudioSystem>()->setListenerVolume(c.listener);
    sm_->musicSource->setVolume(1.0f);
    sm_->sfxSource->setVolume(1.0f);
    c.play(*sm_);
    const auto& source = c.channel == engine::AudioGroup::Music    ? sm_->musicSource
                         : c.channel == engine::AudioGroup::Effects ? sm_->sfxSource
                                                                    : sm_->levelFail_CompleteSource;
    EXPECT_EQ(mixerVolume(source), expected(c.gain));
  }
}

TEST_F(SettingsVolumes, ASliderMovesThePlayingChannelAtOnceAndNeverWritesTheGamesKeys) {
  sm_->playGameplaySounds(0.5f);
  ASSERT_EQ(mixerVolume(sm_->musicSource), expected(0.5f));
  settings().volumes.music = 0.5f;
  settings().changed();
  mixer_->slidersChanged();
  EXPECT_EQ(mixerVolume(sm_->musicSource), expected(0.25f));
  settings().volumes.master = 0.0f;
  mixer_->slidersChanged();
  EXPECT_EQ(mixerVolume(sm_->musicSource), 0);
  // The channel itself keeps the game's volume, and the game's own keys stay unwritten.
  EXPECT_FLOAT_EQ(sm_->musicSource->volume(), 0.5f);
  EXPECT_FALSE(prefs().hasKey("SFXVol"));
  EXPECT_FALSE(prefs().hasKey("Vol"));
}

}  // namespace

#endif  // WASHDAY_HAVE_DESKTOP
