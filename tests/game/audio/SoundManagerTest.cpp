/*
 * Drives a sound manager built by the sound rig and judges it by what a recording audio backend
 * heard, and by the state of its three audio sources. The fixture installs the recorder first,
 * then each test opens a scene holding the manager and calls it. The recorder files entries and
 * voices under the channel object's name, so the rig's channel names are the keys for every
 * lookup. Volumes also depend on the stored preferences, which some tests write before calling the
 * manager.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/prefs/Prefs.h"
#include "tests/game/audio/SoundRig.h"
#include "tests/support/SceneTest.h"

namespace {

using engine::NullAudioBackend;
using namespace sound_rig;

class SoundManagerTest : public testing_support::SceneTest {
 protected:
  // The base fixture is constructed first, so the engine exists by the time the recorder goes in,
  // and the recorder is in place before a test opens a scene.
  SoundManagerTest() : audio(installRecorder(engine())) {}

  // Builds the scene through the rig, then returns the manager by way of its static reference, so
  // the manager must have registered itself by the time the scene is open.
  SoundManager& openWithSoundManager() {
    open([](engine::Scene& s) { addSoundManager(s); });
    return *SoundManager::_SoundManager;
  }

  // The engine was handed ownership of the backend; this reference only looks at it.
  NullAudioBackend& audio;
};

TEST_F(SoundManagerTest, EachSoundPlaysItsClipOnItsChannel) {
  struct Case {
    const char* what;
    std::function<void(SoundManager&)> call;
    // A reference is enough because the rig's channel names are namespace-scope strings that
    // outlive the table.
    const std::string& channel;
    const char* clip;
    float volume;  // the channel's volume afterwards; every channel starts at 1
    bool loop;
  };
  const Case cases[] = {
      {"menu music at 1", [](SoundManager& s) { s.playMainMenuSounds(1.0f); }, kMusic, "mainMenuSound", 1.0f, true},
      {"menu music", [](SoundManager& s) { s.playMainMenuSounds(); }, kMusic, "mainMenuSound", 1.0f, true},
      {"level start", [](SoundManager& s) { s.playGameplaySounds(0.65f); }, kMusic, "gamePlaySound", 0.65f, true},
      {"gameplay music", [](SoundManager& s) { s.playGameplaySounds(); }, kMusic, "gamePlaySound", 1.0f, true},
      {"spray loop", [](SoundManager& s) { s.playWaterParticalSounds(); }, kMusic, "WaterParticalSound", 1.0f, true},
      {"spray silenced", [](SoundManager& s) { s.playWaterParticalSounds(0.0f); }, kMusic, "WaterParticalSound", 0.0f,
       true},
      {"click", [](SoundManager& s) { s.playButtonClickSound(); }, kEffects, "buttonClick", 1.0f, false},
      {"keypad", [](SoundManager& s) { s.CalculatorButtonClickSound(); }, kEffects, "calculatorBtn", 1.0f, false},
      {"scan", [](SoundManager& s) { s.ScanSound(); }, kEffects, "scanSound", 1.0f, false},
      {"wrong", [](SoundManager& s) { s.WrongInputSound(); }, kEffects, "wrongInput", 1.0f, false},
      {"correct", [](SoundManager& s) { s.CorrectInputSound(); }, kEffects, "correctInput", 1.0f, false},
      {"claim", [](SoundManager& s) { s.ClaimSound(); }, kEffects, "claimSound", 1.0f, false},
      {"failed", [](SoundManager& s) { s.playLevelFailedSound(); }, kLevelEnd, "levelFailed", 1.0f, false},
      {"complete", [](SoundManager& s) { s.playLevelCompleteSound(); }, kLevelEnd, "levelComplete", 1.0f, false},
  };
  SoundManager& sm = openWithSoundManager();
  for (const Case& c : cases) {
    // Puts all three channels back to silent and full volume, so a case cannot pass or fail on
    // what the one before left behind, such as the 0.65 of the level start. The log is cleared
    // afterwards so that these resets are not counted as the call's own.
    for (auto* source : {sm.musicSource.get(), sm.sfxSource.get(), sm.levelFail_CompleteSource.get()}) {
      source->stop();
      source->setVolume(1.0f);
    }
    audio.clear();
    c.call(sm);
    const auto entries = audio.entriesFor(c.channel);
    std::vector<std::string> played;
    // Only plays are compared, since a channel may also log other kinds of entry, such as the stop
    // before a new clip.
    for (const auto& e : entries) {
      if (e.kind == NullAudioBackend::Kind::Play) played.push_back(e.clip);
    }
    EXPECT_EQ(played, std::vector<std::string>{c.clip}) << c.what;
    const auto voice = audio.voice(c.channel);
    EXPECT_TRUE(voice->playing) << c.what;
    EXPECT_FLOAT_EQ(voice->volume, c.volume) << c.what;
    EXPECT_EQ(voice->loop, c.loop) << c.what;
    // If the whole log is as long as this channel's part of it, no other channel has an entry.
    EXPECT_EQ(audio.entries().size(), entries.size()) << c.what << ": another channel was touched";
  }
}

TEST_F(SoundManagerTest, ChannelsAreSetUpOnLoadWithoutPlaying) {
  SoundManager& sm = openWithSoundManager();
  step();
  // The rig switches loop on for all three sources, so the two that read false here must have been
  // changed by the manager.
  EXPECT_TRUE(sm.musicSource->loop());
  EXPECT_FALSE(sm.sfxSource->loop());
  EXPECT_FALSE(sm.levelFail_CompleteSource->loop());
  for (const auto* source : {sm.musicSource.get(), sm.sfxSource.get(), sm.levelFail_CompleteSource.get()}) {
    EXPECT_FALSE(source->playOnAwake()) << source->name();
    EXPECT_FALSE(source->isPlaying()) << source->name();
  }
}

TEST_F(SoundManagerTest, VolumeTogglesUseTheLevelPassedUnlessAVolumeIsStored) {
  struct Case {
    bool stored;
    float storedVolume;
    int level;
    float expected;
  };
  // With nothing stored the level is itself the volume, 0 or 1. With 0.3 stored, level 0 and level
  // 1 both give 0.3. Only "SFXVol" is written, yet both channels are expected to follow it.
  const Case cases[] = {{false, 0.0f, 0, 0.0f}, {false, 0.0f, 1, 1.0f}, {true, 0.3f, 0, 0.3f}, {true, 0.3f, 1, 0.3f}};
  SoundManager& sm = openWithSoundManager();
  for (const Case& c : cases) {
    prefs().deleteAll();
    if (c.stored) prefs().setFloat("SFXVol", c.storedVolume);
    sm.musicVolume(c.level);
    sm.sfxVolume(c.level);
    EXPECT_FLOAT_EQ(sm.musicSource->volume(), c.expected) << c.level;
    EXPECT_FLOAT_EQ(sm.sfxSource->volume(), c.expected) << c.level;
  }
}

TEST_F(SoundManagerTest, MasterVolumeComesFromTheStoreOrIsFull) {
  SoundManager& sm = openWithSoundManager();
  // Starts from 0.2 so that the 1.0 below can only come from the call, not from a master volume
  // that was full already.
  engine::AudioListener::setVolume(engine(), 0.2f);
  sm.changeVolume();
  EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
  prefs().setFloat("Vol", 0.4f);
  sm.changeVolume();
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0.4f);
}

TEST_F(SoundManagerTest, MuteHoldsOverLaterVolumesUntilUnmuted) {
  SoundManager& sm = openWithSoundManager();
  sm.playMainMenuSounds(1.0f);
  // The mute comes while the menu music is playing and must silence that voice at once, not just
  // the next clip.
  sm.musicVolume(0);
  sm.sfxVolume(0);
  EXPECT_TRUE(sm.musicMuted());
  EXPECT_FLOAT_EQ(audio.voice(kMusic)->volume, 0.0f);
  // Level music and the spray set their own volumes; the player's mute wins over both.
  sm.playGameplaySounds(0.65f);
  EXPECT_FLOAT_EQ(audio.voice(kMusic)->volume, 0.0f);
  sm.playWaterParticalSounds(0.5f);
  EXPECT_FLOAT_EQ(audio.voice(kMusic)->volume, 0.0f);
  sm.playButtonClickSound();
  EXPECT_FLOAT_EQ(audio.voice(kEffects)->volume, 0.0f);
  // Only the music is unmuted. The next play call gets its 0.65 through again, while the effects
  // stay muted, so the two mutes are independent.
  sm.musicVolume(1);
  EXPECT_FALSE(sm.musicMuted());
  sm.playGameplaySounds(0.65f);
  EXPECT_FLOAT_EQ(audio.voice(kMusic)->volume, 0.65f);
  EXPECT_TRUE(sm.sfxMuted());
}

TEST_F(SoundManagerTest, NewEffectCutsOffThePlayingOne) {
  SoundManager& sm = openWithSoundManager();
  sm.playButtonClickSound();
  step();
  sm.ClaimSound();
  EXPECT_EQ(audio.voice(kEffects)->clip, "claimSound");
  EXPECT_TRUE(sm.sfxSource->isPlaying());
  const auto entries = audio.entriesFor(kEffects);
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries.back().kind, NullAudioBackend::Kind::Play);

  // With the log cleared, one call must leave exactly a stop and then a play. The other order
  // would silence the new clip.
  audio.clear();
  sm.WrongInputSound();
  const auto wrong = audio.entriesFor(kEffects);
  ASSERT_EQ(wrong.size(), 2u);
  EXPECT_EQ(wrong[0].kind, NullAudioBackend::Kind::Stop);
  EXPECT_EQ(wrong[1].kind, NullAudioBackend::Kind::Play);
  EXPECT_EQ(wrong[1].clip, "wrongInput");
}

TEST_F(SoundManagerTest, LaterCopyRemovesItselfAndTheMusicGoesOn) {
  SoundManager& first = openWithSoundManager();
  first.playMainMenuSounds(1.0f);
  step();
  // The second manager arrives with a new scene while the first must live on, as its reference is
  // used again below. The rig prefixes the second one's channels with its name, so the music voice
  // checked here is still the first manager's.
  open([](engine::Scene& s) { addSoundManager(s, "SecondSoundManager"); }, "Gameplay");
  step();
  EXPECT_EQ(SoundManager::_SoundManager.get(), &first);
  EXPECT_EQ(engine().find("SecondSoundManager"), nullptr);
  EXPECT_TRUE(first.musicSource->isPlaying());
  EXPECT_EQ(audio.voice(kMusic)->clip, "mainMenuSound");
}

TEST_F(SoundManagerTest, MissingChannelIsLoggedNotFatal) {
  open([](engine::Scene& s) {
    SoundManager& sm = addSoundManager(s);
    // The channel is taken away while the scene is being built, so the manager is without it from
    // the start.
    sm.sfxSource.reset();
  });
  SoundManager& sm = *SoundManager::_SoundManager;
  // Playing and setting the volume both have to cope with the absent source, and the music channel
  // must still work afterwards.
  sm.playButtonClickSound();
  sm.sfxVolume(1);
  EXPECT_TRUE(log().contains("no effects channel"));
  sm.playGameplaySounds(0.5f);
  EXPECT_EQ(audio.voice(kMusic)->clip, "gamePlaySound");
}

}  // namespace
