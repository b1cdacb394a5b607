/*
 * Tests the spray control: pressing Z turns the stream on and swaps the level music for the water
 * loop, and releasing it turns the stream off and starts the music again. The fixture records
 * audio calls and opens a scene with or without a sound manager. Tests feed key events before a
 * step and then read the stream, the recorded sounds and the fire entries of the transcript.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/audio/SoundRig.h"
#include "tests/game/washing/WashRig.h"
#include "tests/support/SceneTest.h"

namespace {

using engine::Key;
using namespace sound_rig;

class SprayTest : public testing_support::SceneTest {
 protected:
  // The recorder is installed before any scene opens, so it also hears the sounds made during
  // setup.
  SprayTest() : audio(installRecorder(engine())) {}

  void openLevel(bool withSound) {
    open([&](engine::Scene& s) {
      if (withSound) addSoundManager(s);
      fire = &wash_rig::addSprayer(s);
    });
    // The level music starts at 0.65, so the 0.5 read later shows that the spray control's own
    // calls set the volume.
    if (withSound) SoundManager::_SoundManager->playGameplaySounds(0.65f);
    step();
  }
  bool streamOn() { return fire->waterparticle->activeSelf(); }
  std::vector<bool> fireEvents() {
    std::vector<bool> out;
    for (const auto& e : engine().transcript().entries("fire")) out.push_back(e.at("on").get<bool>());
    return out;
  }

  engine::NullAudioBackend& audio;
  PlayerFire* fire = nullptr;
};

TEST_F(SprayTest, HoldingSpraysWithTheLoopAndReleasingRestartsTheMusic) {
  openLevel(true);
  // Drops the level's own music start, leaving only what the key press causes.
  audio.clear();
  engine().input().pressKey(Key::Z);
  step();
  EXPECT_TRUE(streamOn());
  // The music starts and is at once replaced by the spray loop, which keeps the 0.5 volume.
  auto music = audio.entriesFor(kMusic);
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.back().kind, engine::NullAudioBackend::Kind::Play);
  EXPECT_EQ(music.back().clip, "WaterParticalSound");
  EXPECT_FLOAT_EQ(audio.voice(kMusic)->volume, 0.5f);

  step(30);
  EXPECT_TRUE(streamOn());
  EXPECT_EQ(audio.voice(kMusic)->clip, "WaterParticalSound");

  audio.clear();
  engine().input().releaseKey(Key::Z);
  step();
  EXPECT_FALSE(streamOn());
  // Swapping the clip stops the loop first; the only start is the music's, from its beginning.
  std::vector<std::string> started;
  for (const auto& e : audio.entriesFor(kMusic)) {
    if (e.kind == engine::NullAudioBackend::Kind::Play) started.push_back(e.clip);
  }
  EXPECT_EQ(started, std::vector<std::string>{"gamePlaySound"});
  EXPECT_FLOAT_EQ(audio.voice(kMusic)->volume, 0.5f);
  // The playback position is at most about a frame in, so the music was restarted and not resumed.
  EXPECT_LT(SoundManager::_SoundManager->musicSource->time(), 0.02f);
  // One entry for each change: the 30 held frames add none.
  EXPECT_EQ(fireEvents(), (std::vector<bool>{true, false}));
}

TEST_F(SprayTest, InputSequencesDriveTheStream) {
  enum Feed { none, press, release, pressAndRelease };
  struct Case {
    const char* what;
    bool withSound;
    std::vector<Feed> frames;
    std::vector<bool> streamAfter;
  };
  // Each frames entry is fed before its step, and the streamAfter entry at the same index is read
  // after it, so both lists need the same length.
  const Case cases[] = {
      {"press, hold, release", true, {press, none, release, none}, {true, true, false, false}},
      // After a one-frame tap the key is up, so the next release needs a new press first.
      {"press and release in one frame count as a press", true, {pressAndRelease, none, press, release},
       {true, true, true, false}},
      {"release while idle", true, {release, none}, {false, false}},
      {"no sound manager: still toggles", false, {press, none, release}, {true, true, false}},
      {"no sound manager, one-frame tap", false, {pressAndRelease, none, press, release},
       {true, true, true, false}},
  };
  for (const Case& c : cases) {
    // The static handle outlives a case. Without this reset, a case without sound could still find
    // the manager of the case before it.
    SoundManager::_SoundManager.reset();
    openLevel(c.withSound);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      // Press is queued before release, so pressAndRelease reaches the control as a full tap
      // within one frame.
      if (c.frames[i] == press || c.frames[i] == pressAndRelease) engine().input().pressKey(Key::Z);
      if (c.frames[i] == release || c.frames[i] == pressAndRelease) engine().input().releaseKey(Key::Z);
      step();
      EXPECT_EQ(streamOn(), c.streamAfter[i]) << c.what << ", frame " << i;
    }
  }
}

TEST_F(SprayTest, FirstSprayControlStaysRegistered) {
  PlayerFire* second = nullptr;
  open([&](engine::Scene& s) {
    fire = &wash_rig::addSprayer(s);
    second = &wash_rig::addSprayer(s);
  });
  step();
  // A second control neither replaces the first nor clears the registration.
  EXPECT_EQ(PlayerFire::Instance.get(), fire);
  EXPECT_NE(second, fire);
}

}  // namespace
