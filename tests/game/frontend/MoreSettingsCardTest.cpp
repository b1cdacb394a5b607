// The More settings card as a player uses it: buttons change the settings and the card shows them.
#include <string>

#include <gtest/gtest.h>

#include "engine/input/CameraLookSettings.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/settings/PlayerSettings.h"
#include "tests/game/frontend/MenuRig.h"

namespace {

using engine::BindDevice;

class SettingsCard : public frontend_test::MenuTest {
 protected:
  void SetUp() override {
    engine::cameraLookSettings() = {};
    openNamedMenu();
    ASSERT_TRUE(press("SettingsButton"));
    ASSERT_TRUE(press("MoreSettingsButton"));
    ASSERT_TRUE(shown("MoreSettingsDialog"));
  }
  void TearDown() override { engine::cameraLookSettings() = {}; }
  engine::PlayerSettings& settings() { return *engine::playerSettings(engine()); }
  void pressBack() {
    engine().input().pressKey(engine::Key::Escape);
    step();
    engine().input().releaseKey(engine::Key::Escape);
    step();
  }
};

TEST_F(SettingsCard, EachControlChangesItsSettingWithinItsLimitsAndSaysSo) {
  struct Case {
    const char* tab;
    const char* button;
    int presses;
    const char* valueText;  // the object whose text shows the setting
    const char* shows;
  };
  const Case cases[] = {
      {"PlayTab", "SprayModeButton", 1, "SprayModeButtonLabel", "Press to start, again to stop"},
      {"PlayTab", "SprayModeButton", 1, "SprayModeButtonLabel", "Hold to spray"},
      {"PlayTab", "DeadZoneUp", 2, "DeadZoneValue", "30 %"},
      {"PlayTab", "DeadZoneDown", 20, "DeadZoneValue", "5 %"},
      {"PlayTab", "CameraSpeedUp", 20, "CameraSpeedValue", "300 %"},
      {"PlayTab", "InvertYButton", 1, "InvertYButtonLabel", "On"},
      {"SoundTab", "MusicVolumeDown", 3, "MusicVolumeValue", "70 %"},
      {"SoundTab", "MasterVolumeDown", 15, "MasterVolumeValue", "0 %"},
      {"SoundTab", "EffectsVolumeUp", 2, "EffectsVolumeValue", "100 %"},
      {"DisplayTab", "TextSizeUp", 2, "TextSizeValue", "150 %"},
      {"DisplayTab", "TextSizeUp", 9, "TextSizeValue", "200 %"},
      {"DisplayTab", "TextSizeDown", 9, "TextSizeValue", "100 %"},
      {"DisplayTab", "ContrastButton", 1, "ContrastButtonLabel", "On"},
      {"DisplayTab", "MotionButton", 1, "MotionButtonLabel", "On"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(press(c.tab)) << c.tab;
    const unsigned before = settings().version();
    for (int i = 0; i < c.presses; ++i) ASSERT_TRUE(press(c.button)) << c.button;
    EXPECT_EQ(text(c.valueText), c.shows) << c.button << " x" << c.presses;
    // The mixer and the saver act on a moved version only.
    EXPECT_NE(settings().version(), before) << c.button << " changed nothing they would notice";
  }
  const engine::PlayerSettings& s = settings();
  EXPECT_EQ(s.spray, engine::SprayMode::Hold);
  EXPECT_FLOAT_EQ(s.stickDeadZone, engine::SettingLimits::kMinDeadZone);
  EXPECT_FLOAT_EQ(engine::cameraLookSettings().orbitSpeed, engine::SettingLimits::kMaxCameraSpeed);
  EXPECT_TRUE(engine::cameraLookSettings().invertY);
  EXPECT_NEAR(s.volumes.music, 0.7f, 1e-5f);
  EXPECT_FLOAT_EQ(s.volumes.master, 0.0f);
  EXPECT_FLOAT_EQ(s.volumes.effects, 1.0f);
  EXPECT_FLOAT_EQ(s.textScale, 1.0f);
  EXPECT_TRUE(s.highContrast);
  EXPECT_TRUE(s.reduceMotion);
  // The game's own sound keys are not the card's to write.
  EXPECT_FALSE(prefs().hasKey("SFXVol"));
  EXPECT_FALSE(prefs().hasKey("Vol"));
}

TEST_F(SettingsCard, ASlotWaitsForAnInputShowsTheOutcomeAndResetRestores) {
  // Before any change the message line tells how a change is made.
  EXPECT_EQ(text("ControlsMessage"), "Choose a slot, then press the new key or pad button");
  // Spray's first key: the slot says it waits, the front end's offer lands in it.
  const unsigned unchanged = settings().version();
  ASSERT_TRUE(press("Bind_spray_0"));
  EXPECT_EQ(text("Bind_spray_0Label"), "Press...");
  settings().controls.offer("X");
  step();
  EXPECT_EQ(text("Bind_spray_0Label"), "X");
  EXPECT_EQ(text("ControlsMessage"), "Spray: X");
  // The saver writes when the version moves: a new key alone is a change worth keeping.
  EXPECT_NE(settings().version(), unchanged);

  // A key of another action is refused by its name.
  ASSERT_TRUE(press("Bind_back_1"));
  settings().controls.offer("W");
  step();
  EXPECT_EQ(text("Bind_back_1Label"), "\u2014");
  EXPECT_NE(text("ControlsMessage").find("Move up"), std::string::npos) << text("ControlsMessage");

  // Pad slots show the pad's prompts.
  EXPECT_EQ(text("Bind_spray_3Label"), "A");
  settings().pad = {engine::PadStyle::PlayStation, "PS4 Controller"};
  step();
  EXPECT_EQ(text("Bind_spray_3Label"), "\u2715");
  EXPECT_EQ(text("PadLine"), "Gamepad: PS4 Controller");

  ASSERT_TRUE(press("ResetControlsButton"));
  EXPECT_EQ(text("Bind_spray_0Label"), "Z");
  EXPECT_EQ(settings().controls.find("spray")->keys[0], "Z");
}

TEST_F(SettingsCard, BackClosesTheCardFirstAndGivesUpAWaitingSlot) {
  ASSERT_TRUE(press("Bind_move_up_0"));
  ASSERT_TRUE(settings().controls.capture());
  pressBack();
  EXPECT_FALSE(shown("MoreSettingsDialog"));
  EXPECT_TRUE(shown("SettingsDialog")) << "back went past the card";
  EXPECT_FALSE(settings().controls.capture()) << "a slot still waits with the card closed";
  pressBack();
  EXPECT_FALSE(shown("SettingsDialog"));
}

}  // namespace
