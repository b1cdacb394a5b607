// The back key (Escape) over every screen state of the menu: one step back, never a hidden exit menu,
// never a popup left over the wrong screen, and nothing while an ad is on screen.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "engine/services/ads/PrimaryAdNetwork.h"
#include "engine/services/ads/SecondaryAdNetwork.h"
#include "tests/game/frontend/MenuRig.h"

namespace {

using frontend_test::MenuTest;

// Declared early because the two types need each other: a case's reach takes the fixture, and the
// fixture's base is parameterised on the case.
class MenuBackKeyTest;

struct MenuBackCase {
  const char* name;
  // Brings the menu to the state, from the main panel of a returning player.
  std::function<void(MenuBackKeyTest&)> reach;
  std::vector<std::string> shownAfter;
  // Names both what the key must close and what it must not open or skip to.
  std::vector<std::string> hiddenAfter;
};

// Named in failure messages by its state, not by its bytes.
void PrintTo(const MenuBackCase& c, std::ostream* os) { *os << c.name; }

class MenuBackKeyTest : public MenuTest, public ::testing::WithParamInterface<MenuBackCase> {
 public:
  using MenuTest::press;
  using MenuTest::pressBack;
  using MenuTest::shown;
  using MenuTest::stepSeconds;
  using MenuTest::wallClock;
  void clearName() { prefs().setString("text", ""); }
  void toStore() {
    press("PlayButton");
    press("ModeButton0");
    press("ModeSelectButton");
  }
};

std::vector<MenuBackCase> menuBackCases() {
  using T = MenuBackKeyTest;
  return {
      {"MainPanel", [](T&) {}, {"ExitMenu"}, {}},
      {"ExitMenuOpen", [](T& t) { t.pressBack(); }, {"MainMenuPanel"}, {"ExitMenu"}},
      {"Settings", [](T& t) { t.press("SettingsButton"); }, {"MainMenuPanel"}, {"SettingsDialog", "ExitMenu"}},
      {"DailyReward", [](T& t) { t.press("DailyRewardButton"); }, {"MainMenuPanel"},
       {"DailyRewardWindow", "ExitMenu"}},
      {"NamePopup", [](T& t) { t.press("PlayerInfoButton"); }, {"MainMenuPanel"}, {"AvatarPopup", "ExitMenu"}},
      // The first start's name prompt cannot be closed without a name.
      {"NamePromptWithoutName",
       [](T& t) {
         t.clearName();
         t.press("PlayerInfoButton");
         ASSERT_TRUE(t.shown("AvatarPopup"));
       },
       {"AvatarPopup"}, {"ExitMenu"}},
      // A spin keeps its panel until the prize is paid.
      {"WheelSpinning",
       [](T& t) {
         t.press("FortuneWheelButton");
         t.wallClock().set(t.wallClock().now() + std::chrono::hours(5));
         t.stepSeconds(0.1);
         ASSERT_TRUE(t.press("SpinButton"));
         t.stepSeconds(0.5);
       },
       {"FortuneWheelPanel"}, {"ExitMenu"}},
      {"WheelPanel", [](T& t) { t.press("FortuneWheelButton"); }, {"MainMenuPanel"},
       {"FortuneWheelPanel", "ExitMenu"}},
      {"NotEnoughCoins",
       [](T& t) {
         t.toStore();
         t.press("StoreRightButton");
         t.press("StoreRightButton");
         t.press("BuyPlayerButton");
         ASSERT_TRUE(t.shown("NotEnoughCoins"));
       },
       {"SelectionScreen"}, {"NotEnoughCoins", "ModeSelectionScreen", "ExitMenu"}},
      {"Store", [](T& t) { t.toStore(); }, {"ModeSelectionScreen"}, {"SelectionScreen", "ExitMenu"}},
      {"ModeSelection", [](T& t) { t.press("PlayButton"); }, {"MainMenuPanel"}, {"ModeSelectionScreen", "ExitMenu"}},
      {"LevelSelection",
       [](T& t) {
         t.toStore();
         t.press("SelectPlayerButton");
       },
       {"SelectionScreen"}, {"LevelSelection", "ExitMenu"}},
      {"AdOnScreen",
       [](T& t) {
         t.stepSeconds(2.0);
         t.press("FreeCoinsVideoButton");
         ASSERT_TRUE(t.shown("AdScreen"));
       },
       {"AdScreen", "MainMenuPanel"}, {"ExitMenu"}},
  };
}

TEST_P(MenuBackKeyTest, TakesOneStepBack) {
  const MenuBackCase& c = GetParam();
  openNamedMenu();
  c.reach(*this);
  pressBack();
  for (const auto& name : c.shownAfter) EXPECT_TRUE(shown(name)) << name << " should be shown";
  for (const auto& name : c.hiddenAfter) EXPECT_FALSE(shown(name)) << name << " should be hidden";
}

// The row's name becomes the test's name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(States, MenuBackKeyTest, ::testing::ValuesIn(menuBackCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class MenuBackKeyOverAGrantTest : public MenuTest {
 protected:
  void holdNetworks(bool hold) {
    for (engine::AdNetworkCore* core :
         {&engine().services().primaryAds->core(), &engine().services().secondaryAds->core()}) {
      if (hold) {
        core->holdDeliveries();
      } else {
        core->releaseDeliveries();
      }
    }
  }
};

// A network's result may come frames after its video closed. Until then the key must not move the menu
// under the grant on its way; once it is paid the key works again.
TEST_F(MenuBackKeyOverAGrantTest, WaitsForTheGrantOfAClosedVideo) {
  openNamedMenu();
  stepSeconds(2.0);
  const int before = coins();
  holdNetworks(true);
  ASSERT_TRUE(press("FreeCoinsVideoButton"));
  ASSERT_TRUE(shown("AdScreen"));
  for (int frame = 0; frame < 600 && shown("AdScreen"); ++frame) step();
  ASSERT_FALSE(shown("AdScreen"));
  step(10);

  pressBack();
  EXPECT_FALSE(shown("ExitMenu")) << "the exit menu opened over a grant on its way";
  EXPECT_TRUE(shown("MainMenuPanel"));
  EXPECT_EQ(coins(), before);

  holdNetworks(false);
  step();
  EXPECT_EQ(coins(), before + 250);
  pressBack();
  EXPECT_TRUE(shown("ExitMenu")) << "the key still waits after the grant was paid";
}

}  // namespace
