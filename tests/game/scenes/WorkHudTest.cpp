/*
 * Plays a level with one vehicle of two parts, one clean and one dirty, and checks what the screen
 * says about the work left. The fixture marks the lid clean, and the tests then read highlight
 * strengths and label texts after stepping the game. A separate test checks how part names turn
 * into words.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/render/Highlight.h"
#include "game/player/AimPartLabel.h"
#include "game/washing/SubObjectController.h"
#include "tests/game/level/LevelRig.h"

namespace {

using level_rig::LevelTest;

// The small game's crate with a second part: the lid washed clean, the side still dirty.
GameContent twoPartCrate() {
  GameContent game = level_rig::smallGame({0.0f});
  PartDef side;
  side.name = "side";
  side.offset = {0.0f, 0.5f, 0.6f};
  game.vehicleTypes[0].parts.push_back(side);
  return game;
}

class WorkHudTest : public LevelTest {
 protected:
  void SetUp() override {
    start(twoPartCrate(), 0);
    dismissIntro();
    lid = part("lid");
    side = part("side");
    ASSERT_TRUE(lid && side);
    // Set directly instead of washed, so the two parts differ from the first check on; the side
    // keeps its starting progress.
    lid->progress = 1.0f;
    step();
  }
  SubObjectController* part(const std::string& name) {
    engine::GameObject* o = engine().find(name);
    return o ? o->getComponent<SubObjectController>() : nullptr;
  }
  // A part without a highlight component counts as unmarked, the same as one at strength 0.
  static float marked(SubObjectController* p) {
    const auto* h = p->gameObject().getComponent<engine::Highlight>();
    return h ? h->strength : 0.0f;
  }

  SubObjectController* lid = nullptr;
  SubObjectController* side = nullptr;
};

TEST_F(WorkHudTest, ShowDirtMarksOnlyThePartsNotYetCleanForThreeSeconds) {
  struct Case {
    const char* how;
    std::function<void()> ask;
  };
  const Case cases[] = {
      {"key H", [&] {
         engine().input().pressKey(engine::Key::H);
         step();
         engine().input().releaseKey(engine::Key::H);
       }},
      {"the HUD button", [&] { press("ShowDirtButton"); }},
  };
  // The second case starts from an unmarked side, so it relies on the first case's highlight
  // having run out.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    EXPECT_EQ(marked(side), 0.0f);
    c.ask();
    step();
    EXPECT_GT(marked(side), 0.0f);
    EXPECT_EQ(marked(lid), 0.0f);
    // It pulses but never goes out while it runs.
    float low = 1.0f, high = 0.0f;
    for (int k = 0; k < 120; ++k) {
      step();
      low = std::min(low, marked(side));
      high = std::max(high, marked(side));
    }
    EXPECT_GT(low, 0.0f);
    EXPECT_GT(high - low, 0.3f);
    stepSeconds(1.2);
    EXPECT_EQ(marked(side), 0.0f);
  }
}

TEST_F(WorkHudTest, BarsShowTheirPercentageAndTheFailedPanelEachVehiclesProgress) {
  stepSeconds(0.5);
  // Read before the level ends, because the failed panel's row must repeat this very figure: "40%"
  // here would have to become "crate 1 40%" there.
  const std::string hud = text("ProgressValue0");
  ASSERT_NE(hud, "<none>");
  EXPECT_NE(hud, "0%") << "the lid is clean, so the bar has moved";
  EXPECT_EQ(hud.back(), '%');
  endLevel(false);
  ASSERT_TRUE(shown("failedScreen"));
  EXPECT_EQ(text("FailedVehicle0"), "crate 1 " + hud);
  EXPECT_FALSE(shown("FailedVehicle1")) << "one vehicle, one row";
}

TEST(AimPartLabelNames, PartNamesReadAsWords) {
  // A capital or a digit starts a new word and only the first word keeps a capital; an empty name
  // stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"hood", "Hood"}, {"wheelRearRight", "Wheel rear right"}, {"cargoLeft2", "Cargo left 2"}, {"", ""}};
  for (const auto& [name, words] : cases) EXPECT_EQ(AimPartLabel::readable(name), words) << name;
}

}  // namespace
