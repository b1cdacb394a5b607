/*
 * Runs the loading panel and the splash screen in small scenes and checks when the next scene
 * takes over and what the panel showed last. The fixture registers three scenes, openPanel()
 * builds a panel aimed at the third, and secondsUntilTarget() steps frames until that scene is
 * active, noting the text on the way. Load time is simulated and must be set before the panel
 * opens, so a test can make either the bar or the load the slower of the two.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ContentLoader.h"
#include "game/frontend/LoadingScript.h"
#include "game/frontend/SplashScreen.h"
#include "tests/support/SceneTest.h"

namespace {

class LoadingTest : public testing_support::SceneTest {
 protected:
  // The order of registration gives the build indices: Boot 0, Menu 1, Target 2.
  LoadingTest() {
    engine().scenes().addToBuildList("Boot", nullptr);
    engine().scenes().addToBuildList("Menu", [](engine::Scene& s) { s.createObject("MenuMarker"); });
    engine().scenes().addToBuildList("Target", [](engine::Scene& s) { s.createObject("TargetMarker"); });
  }

  // A loading panel that loads "Target" (build index 2).
  void openPanel(float addition, float wait, float startFill) {
    // The settings are captured by value, so the builder does not depend on this call's arguments
    // still existing when it runs.
    open([=, this](engine::Scene& s) {
      engine::GameObject& panel = s.createObject("Loading");
      bar_ = panel.addComponent<engine::Image>();
      bar_->setFillAmount(startFill);
      text_ = s.createObject("Text").addComponent<engine::Text>();
      text_->text = "scene text";
      auto& loading = panel.addComponent<LoadingScript>();
      loading.loadingFill = *bar_;
      loading.loadingProgress = *text_;
      loading.addition = addition;
      loading.wait = wait;
      loading.sceneNum = 2;
    });
  }
  bool targetOpen() { return engine().scenes().activeScene()->name() == "Target"; }
  // Frames stepped until the target scene took over (or the cap).
  double secondsUntilTarget(double cap = 30.0) {
    const double start = engine().time().unscaledTime();
    while (!targetOpen() && engine().time().unscaledTime() - start < cap) {
      // Sampled before each step, so the last value kept is the one shown just before the switch.
      // The reference is tested first because the text belongs to the scene being replaced.
      if (text_) lastText_ = text_->text;
      step();
    }
    return engine().time().unscaledTime() - start;
  }

  engine::Ref<engine::Image> bar_;
  engine::Ref<engine::Text> text_;
  std::string lastText_;
};

TEST_F(LoadingTest, TheBarPacesTheLoadAndThePercentCountsSteps) {
  struct Case {
    float addition;
    float startFill;
    const char* lastText;
    double atLeastSeconds;
  };
  // The text counts steps, not fill: two steps of 0.5 fill the bar yet print "2 %". In the first
  // row 101 waits of 0.02 s take about 2.02 s, hence the lower bound of 2.0.
  const Case cases[] = {
      // 101 steps in single precision; the text stops at 100.
      {0.01f, 0.0f, "100 %", 2.0},
      {0.5f, 0.0f, "2 %", 0.0},
      // A bar that starts full makes no step: the text keeps the scene's.
      {0.5f, 1.0f, "scene text", 0.0},
  };
  for (const Case& c : cases) {
    // Much shorter than the first row's 2 s of steps, so there the bar, not the load, decides when
    // the scene changes.
    engine().scenes().setSimulatedLoadSeconds(0.1);
    openPanel(c.addition, 0.02f, c.startFill);
    const double seconds = secondsUntilTarget();
    EXPECT_TRUE(targetOpen()) << c.addition;
    EXPECT_EQ(lastText_, c.lastText) << c.addition;
    EXPECT_GE(seconds, c.atLeastSeconds) << c.addition;
    // Each wait ends on a frame boundary, so steps take whole frames.
    EXPECT_LT(seconds, 2.0 * c.atLeastSeconds + 0.5) << c.addition;
  }
}

// The shipped panel's pace makes the printed percentage and the bar agree: both end full.
TEST_F(LoadingTest, TheShippedPanelCountsTo100AsItsBarFills) {
  const ContentResult shipped = loadContentFile(WASHDAY_SOURCE_DIR "/content/game.json");
  ASSERT_TRUE(shipped.ok());
  engine().scenes().setSimulatedLoadSeconds(0.1);
  openPanel(shipped.value().loadingPanel.addition, shipped.value().loadingPanel.wait, 0.0f);
  // Called for its stepping and for lastText_; the time it returns is not needed.
  secondsUntilTarget();
  EXPECT_TRUE(targetOpen());
  EXPECT_EQ(lastText_, "100 %");
}

// The bar is full after two short steps, yet the 3 s load must still hold the switch back. After 2
// s about one second is left, which the 1.5 s bound allows for.
TEST_F(LoadingTest, AFullBarWaitsForASlowLoad) {
  engine().scenes().setSimulatedLoadSeconds(3.0);
  openPanel(0.5f, 0.02f, 0.0f);
  stepSeconds(2.0);
  EXPECT_FALSE(targetOpen());
  EXPECT_FLOAT_EQ(bar_->fillAmount(), 1.0f);
  EXPECT_LT(secondsUntilTarget(), 1.5);
  EXPECT_TRUE(targetOpen());
}

TEST_F(LoadingTest, ASceneThatIsNotInTheBuildListIsLoggedAndNothingSwitches) {
  // Only indices 0 to 2 are registered. The panel also has no bar or text assigned here.
  open([](engine::Scene& s) { s.createObject("Loading").addComponent<LoadingScript>().sceneNum = 7; });
  stepSeconds(2.0);
  EXPECT_EQ(engine().scenes().activeScene()->name(), "Test");
}

TEST_F(LoadingTest, TheSplashOpensTheMenuAfterTwoSecondsOfGameTime) {
  open([](engine::Scene& s) { s.createObject("Splash").addComponent<SplashScreen>(); });
  // 1.9 s and then 0.2 s more bracket the two-second mark from both sides.
  stepSeconds(1.9);
  EXPECT_EQ(engine().scenes().activeScene()->name(), "Test");
  stepSeconds(0.2);
  EXPECT_EQ(engine().scenes().activeScene()->name(), "Menu");
}

}  // namespace
