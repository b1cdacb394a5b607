// The level's tip names the spray input as the player has it: the bound key, the pad's button, the mode.
#include <string>

#include <gtest/gtest.h>

#include "engine/settings/ControlPrompts.h"
#include "engine/settings/PlayerSettings.h"
#include "game/content/ContentLoader.h"
#include "tests/game/level/LevelRig.h"

namespace {

using engine::BindDevice;
using engine::PadStyle;
using engine::SprayMode;
using level_rig::LevelTest;
using level_rig::smallGame;

class SettingsSprayTip : public LevelTest {};

TEST_F(SettingsSprayTip, TheTipNamesTheCurrentBindingAndMode) {
  struct Case {
    const char* what;
    SprayMode mode;
    PadStyle pad;
    // Spray's first keyboard and pad slots; null keeps the default.
    const char* key;
    const char* padInput;
    const char* tip;
  };
  const Case cases[] = {
      {"default", SprayMode::Hold, PadStyle::None, nullptr, nullptr, "Hold FIRE (or Z) to wash"},
      {"rebound key", SprayMode::Hold, PadStyle::None, "X", nullptr, "Hold FIRE (or X) to wash"},
      {"first key freed", SprayMode::Hold, PadStyle::None, "", nullptr, "Hold FIRE (or Space) to wash"},
      {"toggle", SprayMode::Toggle, PadStyle::None, nullptr, nullptr,
       "Press FIRE (or Z) to spray (again to stop) to wash"},
      {"xbox pad", SprayMode::Hold, PadStyle::Xbox, nullptr, nullptr, "Hold FIRE (or RT) to wash"},
      {"playstation pad, rebound", SprayMode::Toggle, PadStyle::PlayStation, nullptr, "a",
       "Press FIRE (or Cross) to spray (again to stop) to wash"},
      {"pad with spray unbound on it", SprayMode::Hold, PadStyle::Xbox, "X", "", "Hold FIRE (or X) to wash"},
  };
  GameContent game = smallGame({0});
  game.levels[0].primaryObjective = "{spray} to wash";
  for (const Case& c : cases) {
    start(game, 0);
    step(3);
    // The first showing of the tip, with the settings a fresh game has.
    ASSERT_EQ(text("ObjDialogText"), "Hold FIRE (or Z) to wash") << c.what;
    dismissIntro();
    engine::PlayerSettings& s = *engine::playerSettings(engine());
    s.spray = c.mode;
    s.pad.style = c.pad;
    if (c.padInput && *c.padInput == '\0') {
      // The pad's second slot holds the south button by default; free both.
      ASSERT_FALSE(s.controls.bind("spray", BindDevice::Pad, 1, "")) << c.what;
    }
    if (c.padInput) {
      ASSERT_FALSE(s.controls.bind("spray", BindDevice::Pad, 0, c.padInput)) << c.what;
    }
    if (c.key) {
      ASSERT_FALSE(s.controls.bind("spray", BindDevice::Keyboard, 0, c.key)) << c.what;
    }
    // Settings changed during the level (a pad plugged in) show the next time the tip is asked for.
    press("InfoButton");
    EXPECT_EQ(text("ObjDialogText"), c.tip) << c.what;
  }
}

TEST(SettingsSprayTipShipped, TheFirstLevelsTipReadsAsItAlwaysDidWithDefaultSettings) {
  ContentResult loaded = loadContentFile(WASHDAY_SOURCE_DIR "/content/game.json");
  ASSERT_TRUE(loaded.ok());
  const engine::PlayerSettings defaults;
  EXPECT_EQ(engine::withControlNames(loaded.value().levels[0].primaryObjective, &defaults),
            "Hold FIRE (or Z) and sweep the jet slowly over the car: each part comes clean after a few seconds of "
            "water.");
  EXPECT_EQ(engine::withControlNames("{spray}, {spray}", nullptr), "Hold FIRE (or Z), Hold FIRE (or Z)");
}

}  // namespace
