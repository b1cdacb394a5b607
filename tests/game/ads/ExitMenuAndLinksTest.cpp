/*
 * Covers the outgoing links and the exit menu, both through AdsManager directly and through the
 * real main menu scene. Link tests set addresses in the content or on the manager, trigger an
 * operation and compare the list kept by the recording URL opener, so no browser is involved. Exit
 * menu tests watch the menu's active flag, the time scale and the simulated quit request. Content
 * must be filled in before start() or registerGameScenes(), since scenes are built from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AppQuit.h"
#include "engine/services/RecordingUrlOpener.h"
#include "engine/services/SimulatedAppQuit.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/MainMenuScriptHandler.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/ads/AdsRig.h"

namespace {

class ExitMenuAndLinksTest : public AdsRig {
 protected:
  ExitMenuAndLinksTest() {
    content.links.rateAppsLink = "https://store.example/rate";
    content.links.fbLink = "https://social-one.example/page";
    content.links.gPlusLink = "https://social-two.example/page";
    // Every address ends in its own index, so a test can tell which entry of the list was picked.
    content.links.moreAppsLinks = {"https://more.example/0", "https://more.example/1", "https://more.example/2",
                                   "https://more.example/3", "https://more.example/4", "https://more.example/5",
                                   "https://more.example/6", "https://more.example/7"};
  }
  const std::vector<std::string>& opened() {
    return dynamic_cast<engine::RecordingUrlOpener&>(*services().urlOpener).opened();
  }
};

TEST_F(ExitMenuAndLinksTest, EachLinkOpensItsConfiguredAddress) {
  struct Case {
    const char* operation;
    int account;
    std::string expected;
  };
  // Accounts do not map straight onto the list: 1, 2 and 3 open entries 2, 0 and 1, while the
  // later ones tested open the entry one below their number, as 4 opens entry 3 and 8 opens entry
  // 7.
  const Case cases[] = {
      {"ShowRateUsDialoug", 0, "https://store.example/rate"},
      {"OpenFbPage", 0, "https://social-one.example/page"},
      {"OpenGPlusPage", 0, "https://social-two.example/page"},
      {"OpenMoreAppsLink", 1, "https://more.example/2"},
      {"OpenMoreAppsLink", 2, "https://more.example/0"},
      {"OpenMoreAppsLink", 3, "https://more.example/1"},
      {"OpenMoreAppsLink", 4, "https://more.example/3"},
      {"OpenMoreAppsLink", 8, "https://more.example/7"},
  };
  AdsManager& ads = start();
  for (const auto& c : cases) {
    ads.launch_AccountName = static_cast<launchingAccountName>(c.account);
    const std::size_t before = opened().size();
    // Operations are called by name, and a false return means the name was not found, so the link
    // checks after it would be pointless.
    ASSERT_TRUE(ads.callOperation(c.operation)) << c.operation;
    ASSERT_EQ(opened().size(), before + 1) << c.operation << " " << c.account;
    EXPECT_EQ(opened().back(), c.expected) << c.operation << " " << c.account;
  }
  // The manager keeps the last page it picked, here the one for account 8.
  EXPECT_EQ(ads.finalLauchLink, "https://more.example/7");
}

// With no account chosen, MoreAppsLink() returns whatever was picked before: an empty string at
// first, then account 5's page once that has been looked up.
TEST_F(ExitMenuAndLinksTest, NoAccountKeepsTheLastPageAndAnEmptyPageOpensNothing) {
  AdsManager& ads = start();
  ads.launch_AccountName = launchingAccountName::None;
  EXPECT_EQ(ads.MoreAppsLink(), "");
  ads.OpenMoreAppsLink();
  EXPECT_TRUE(opened().empty());
  EXPECT_TRUE(log().contains("no publisher account"));

  ads.launch_AccountName = launchingAccountName::Account5;
  EXPECT_EQ(ads.MoreAppsLink(), "https://more.example/4");
  ads.launch_AccountName = launchingAccountName::None;
  EXPECT_EQ(ads.MoreAppsLink(), "https://more.example/4");
}

// The scheme is compared without regard to case, and an address with nothing after the scheme is
// refused as well. For that last case no log text is checked.
TEST_F(ExitMenuAndLinksTest, OnlyHttpsAddressesAreOpened) {
  struct Case {
    std::string url;
    bool opens;
    const char* logged;
  };
  const Case cases[] = {
      {"https://social-one.example/page", true, nullptr},
      {"HTTPS://social-one.example/page", true, nullptr},
      {"", false, "not set"},
      {"http://social-one.example/page", false, "not https"},
      {"javascript:alert(1)", false, "not https"},
      {"file:///etc/passwd", false, "not https"},
      {"https://", false, nullptr},
  };
  AdsManager& ads = start();
  for (const auto& c : cases) {
    // Old messages are dropped so that an earlier case's "not https" can't satisfy this one.
    log().clearRecent();
    // Written to the manager's own field, so one run serves all the cases without rebuilding the
    // scene.
    ads.fbLink = c.url;
    const std::size_t before = opened().size();
    ads.OpenFbPage();
    EXPECT_EQ(opened().size(), before + (c.opens ? 1 : 0)) << c.url;
    if (c.logged) {
      EXPECT_TRUE(log().contains(c.logged)) << c.url;
    }
  }
}

TEST_F(ExitMenuAndLinksTest, TheMainMenuButtonsOpenOnlyHttpsLinks) {
  // With a plain http address the first of the three operations is found and runs but opens
  // nothing, which leaves two entries in the list. Account 1 leads to entry 2, as in the table
  // above.
  content.links.fbLink = "http://social-one.example/page";
  content.links.launch_AccountName = 1;
  registerGameScenes(engine(), content);
  engine().scenes().openNow(1);
  step();
  MainMenuScriptHandler* menu = MainMenuScriptHandler::mmsh.get();
  ASSERT_NE(menu, nullptr);
  for (const char* operation : {"facebookLink", "gPlusLink", "moreAppsButtonClicked"}) {
    ASSERT_TRUE(menu->callOperation(operation)) << operation;
  }
  EXPECT_EQ(opened(), (std::vector<std::string>{"https://social-two.example/page", "https://more.example/2"}));
  EXPECT_TRUE(log().contains("not https"));
}

TEST_F(ExitMenuAndLinksTest, TheBackKeyInTheMainMenuOpensItsExitMenu) {
  prefs().setString("text", "Sam");
  registerGameScenes(engine(), content);
  engine().scenes().openNow(1);
  stepSeconds(0.5);
  // The exit menu starts inactive, so the search has to include inactive objects.
  engine::GameObject* menu = engine().scenes().activeScene()->findIncludingInactive("ExitMenu");
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->activeSelf());
  // The day's reward window greets a fresh player and would take the first back press.
  ASSERT_NE(MainMenuScriptHandler::mmsh.get(), nullptr);
  // The window may be absent, hence the null check.
  if (engine::GameObject* daily = MainMenuScriptHandler::mmsh->dailyRewardCanvas.get()) daily->setActive(false);

  engine().input().pressKey(engine::Key::Escape);
  step();
  engine().input().releaseKey(engine::Key::Escape);
  EXPECT_TRUE(menu->activeSelf());
  // Checked straight after the frame that opened the menu, because the pause lasts only until the
  // next one.
  EXPECT_EQ(engine().time().timeScale(), 0.0f);
  // The menu's own frame sets the game going again behind the open exit menu.
  step();
  EXPECT_EQ(engine().time().timeScale(), 1.0f);
  EXPECT_TRUE(menu->activeSelf());

  ASSERT_TRUE(engine::clickByName(engine(), "ExitNoButton"));
  EXPECT_FALSE(menu->activeSelf());
  // The No button closed the menu, so it takes a second back press to reach the Yes button.
  engine().input().pressKey(engine::Key::Escape);
  step();
  ASSERT_TRUE(engine::clickByName(engine(), "ExitYesButton"));
  EXPECT_TRUE(dynamic_cast<engine::SimulatedAppQuit&>(*services().quit).quitRequested());
}

// A "Canvas" whose seventh child is the exit menu, with the yes and no buttons as its second and third
// children.
void buildExitMenu(engine::Scene& s) {
  engine::GameObject& canvas = s.createObject("Canvas");
  // These fill child indexes 0 to 5, which puts the menu at index 6.
  for (int i = 0; i < 6; ++i) s.createObject("Panel " + std::to_string(i), &canvas);
  engine::GameObject& menu = s.createObject("ExitMenu", &canvas);
  // Takes index 0 in the menu so that the yes and no buttons land at 1 and 2; changing the
  // creation order would swap or shift them.
  s.createObject("Question", &menu);
  s.createObject("YesButton", &menu).addComponent<engine::Button>();
  s.createObject("NoButton", &menu).addComponent<engine::Button>();
  menu.setActive(false);
}

TEST_F(ExitMenuAndLinksTest, TheExitMenuPausesAndItsButtonsResumeOrQuit) {
  AdsManager& ads = start();
  // The manager outlives this scene change, so ads stays valid and works on the new scene's
  // canvas.
  open(buildExitMenu, "MainMenu");
  step();
  engine::GameObject* menu = engine().scenes().activeScene()->findIncludingInactive("ExitMenu");
  auto button = [&](const char* name) {
    return engine().scenes().activeScene()->findIncludingInactive(name)->getComponent<engine::Button>();
  };

  // Going round twice shows that the menu can be opened again after No and that the button still
  // resumes the game.
  for (int opening = 0; opening < 2; ++opening) {
    ads.ShowExitMenu();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    // The scene builder attaches no listeners, so the reaction to this click was hooked up after
    // the scene was built. Invoking onClick skips pointer input and layout.
    button("NoButton")->onClick.invoke();
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
  }
  auto& quit = dynamic_cast<engine::SimulatedAppQuit&>(*services().quit);
  // Neither round of No may have asked to quit, so the request checked at the end can only come
  // from Yes.
  EXPECT_FALSE(quit.quitRequested());
  ads.ShowExitMenu();
  button("YesButton")->onClick.invoke();
  EXPECT_TRUE(quit.quitRequested());
}

// The scene opened by start() has no canvas, so the lookup fails at its first step and the time
// scale must be left at 1.
TEST_F(ExitMenuAndLinksTest, AnExitMenuWithoutTheExpectedLayoutIsLogged) {
  AdsManager& ads = start();
  ads.ShowExitMenu();
  EXPECT_TRUE(log().contains("no active object named \"Canvas\""));
  // No menu came up, so the game goes on rather than standing frozen behind nothing.
  EXPECT_EQ(engine().time().timeScale(), 1.0f);
}

}  // namespace
