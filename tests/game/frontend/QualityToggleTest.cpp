#include <memory>

#include <gtest/gtest.h>

#include "engine/render/RenderQuality.h"
#include "engine/ui/Button.h"
#include "tests/game/frontend/MenuRig.h"

namespace {

using QualityToggleTest = frontend_test::MenuTest;

engine::Button* button(engine::Engine& e) {
  engine::GameObject* o = e.find("QualityButton");
  return o ? o->getComponent<engine::Button>() : nullptr;
}

TEST_F(QualityToggleTest, TheSettingsButtonSwitchesTheTierAndNamesIt) {
  openNamedMenu();
  // Headless nothing draws: no tier to switch, and the button says so by being off.
  ASSERT_TRUE(press("SettingsButton"));
  ASSERT_NE(button(engine()), nullptr);
  EXPECT_FALSE(button(engine())->interactable());
  EXPECT_EQ(text("QualityButtonLabel"), "Graphics");

  // A front end that draws on the CPU starts low; the player's presses go high and back, as choices.
  auto& quality = engine().addSystem(std::make_unique<engine::RenderQuality>(engine::QualityTier::Low));
  step();
  EXPECT_TRUE(button(engine())->interactable());
  EXPECT_EQ(text("QualityButtonLabel"), "Graphics: Low");
  EXPECT_FALSE(quality.chosenByPlayer());
  ASSERT_TRUE(press("QualityButton"));
  EXPECT_EQ(quality.tier(), engine::QualityTier::High);
  EXPECT_TRUE(quality.chosenByPlayer());
  EXPECT_EQ(text("QualityButtonLabel"), "Graphics: High");
  ASSERT_TRUE(press("QualityButton"));
  EXPECT_EQ(quality.tier(), engine::QualityTier::Low);
  EXPECT_EQ(text("QualityButtonLabel"), "Graphics: Low");
}

}  // namespace
