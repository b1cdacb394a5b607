// Spraying by holding the fire input or by toggling it, as the player's settings choose.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings/PlayerSettings.h"
#include "tests/game/audio/SoundRig.h"
#include "tests/game/washing/WashRig.h"
#include "tests/support/SceneTest.h"

namespace {

using engine::Key;
using namespace sound_rig;
using namespace wash_rig;

// Runs the spray control under both settings and watches the stream object, the sound voices and
// the "fire" transcript. The recorder goes in at construction, before any scene opens. The one
// test that reads `audio` never calls `restart()`.
class SettingsSprayMode : public testing_support::SceneTest {
 protected:
  SettingsSprayMode() : audio(installRecorder(engine())) {}

  // Writes to the current engine's settings, so tests that restart set the mode again afterwards.
  void setMode(engine::SprayMode mode) { engine::playerSettings(engine())->spray = mode; }
  // Lists the stream's switches in order, true for on and false for off, including changes that no
  // longer show in the stream's state when a frame ends.
  std::vector<bool> fireEvents() {
    std::vector<bool> out;
    for (const auto& e : engine().transcript().entries("fire")) out.push_back(e.at("on").get<bool>());
    return out;
  }

  engine::NullAudioBackend& audio;
};

TEST_F(SettingsSprayMode, InToggleModeEachPressFlipsTheStreamAndReleasesDoNothing) {
  enum Feed { none, press, release, pressAndRelease };
  struct Case {
    const char* what;
    // `frames` and `streamAfter` run in parallel: entry i is the input fed before frame i and the
    // state expected after it.
    std::vector<Feed> frames;
    std::vector<bool> streamAfter;
  };
  const Case cases[] = {
      {"press starts, release keeps it, press stops",
       {press, release, none, press, release},
       {true, true, true, false, false}},
      {"a one-frame tap starts it", {pressAndRelease, none, pressAndRelease}, {true, true, false}},
      {"held down: one start only", {press, none, none}, {true, true, true}},
      {"a release alone does nothing", {release, none}, {false, false}},
  };
  for (const Case& c : cases) {
    restart();
    installRecorder(engine());
    setMode(engine::SprayMode::Toggle);
    PlayerFire* fire = nullptr;
    open([&](engine::Scene& s) {
      addSoundManager(s);
      fire = &addSprayer(s);
    });
    step();
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      // For a tap both calls come before the same step, press first, so the key is already up when
      // the frame runs and the press must still count.
      if (c.frames[i] == press || c.frames[i] == pressAndRelease) engine().input().pressKey(Key::Z);
      if (c.frames[i] == release || c.frames[i] == pressAndRelease) engine().input().releaseKey(Key::Z);
      step();
      EXPECT_EQ(fire->waterparticle->activeSelf(), c.streamAfter[i]) << c.what << ", frame " << i;
    }
  }
}

TEST_F(SettingsSprayMode, TogglingOffBringsTheMusicBackAsAReleaseDoes) {
  setMode(engine::SprayMode::Toggle);
  open([&](engine::Scene& s) {
    addSoundManager(s);
    addSprayer(s);
  });
  step();
  engine().input().pressKey(Key::Z);
  step();
  engine().input().releaseKey(Key::Z);
  step();
  // The key is up by now, yet the spray sound keeps playing: in toggle mode the release has not
  // ended the spray.
  EXPECT_EQ(audio.voice(kMusic)->clip, "WaterParticalSound");
  engine().input().pressKey(Key::Z);
  step();
  EXPECT_EQ(audio.voice(kMusic)->clip, "gamePlaySound");
  EXPECT_FLOAT_EQ(audio.voice(kMusic)->volume, 0.5f);
}

TEST_F(SettingsSprayMode, WhenTheGamePutsTheStreamOutTheNextPressLightsItAgain) {
  for (auto mode : {engine::SprayMode::Hold, engine::SprayMode::Toggle}) {
    restart();
    setMode(mode);
    PlayerFire* fire = nullptr;
    ParentObjectController* car = nullptr;
    open([&](engine::Scene& s) {
      addController(s);
      fire = &addSprayer(s);
      car = &addVehicle(s, "Car", 2);
    });
    step();
    const char* name = mode == engine::SprayMode::Hold ? "hold" : "toggle";
    engine().input().pressKey(Key::Z);
    step();
    ASSERT_TRUE(fire->waterparticle->activeSelf()) << name;
    // The car comes clean: the game puts the stream out itself.
    for (auto& part : car->SubObjects) part->getComponent<SubObjectController>()->progress = 1.0f;
    // Three frames are the least that work: two parts at 1 raise the bar to 0.667, 0.889 and then
    // 0.963, the first value past the limit.
    step(3);
    EXPECT_FALSE(fire->waterparticle->activeSelf()) << name;
    // Hold mode needs the key up before it can be pressed anew; toggle mode ignores the release.
    engine().input().releaseKey(Key::Z);
    step();
    // The toggle fell back to off with the stream, so this press is a start, not a stop.
    engine().input().pressKey(Key::Z);
    step();
    // The car is still clean, so the stream may be put out again within the frame that lit it. The
    // transcript keeps the start, which `activeSelf` could miss.
    const std::vector<bool> events = fireEvents();
    ASSERT_GE(events.size(), 3u) << name << ": the press after the clean car lit nothing";
    // Compares the first three entries only, as a further switch-off may follow the last press;
    // the size check above keeps `begin() + 3` in range.
    EXPECT_EQ(std::vector<bool>(events.begin(), events.begin() + 3), (std::vector<bool>{true, false, true})) << name;
  }
}

}  // namespace
