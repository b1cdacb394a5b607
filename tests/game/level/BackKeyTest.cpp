// The back key (Escape) over every screen state of a level.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/level/LevelRig.h"

namespace {

using level_rig::LevelTest;
using level_rig::smallGame;

// Declared early because the case struct names the fixture in a callback, while the fixture takes
// the struct as its parameter type.
class LevelBackKeyTest;

// One row of the table: reach brings the level into a state, then the test presses the back key
// once and checks the rest.
struct LevelBackCase {
  const char* name;
  // From the start of a timed level 3 with its intro up.
  std::function<void(LevelBackKeyTest&)> reach;
  std::vector<std::string> shownAfter;
  std::vector<std::string> hiddenAfter;
  // The time scale after the key; negative: not checked.
  float timeScale;
};

// The using lines make the inherited helpers public, since the lambdas in the case table are not
// members of the fixture.
class LevelBackKeyTest : public LevelTest, public ::testing::WithParamInterface<LevelBackCase> {
 public:
  using LevelTest::dismissIntro;
  using LevelTest::endLevel;
  using LevelTest::press;
  using LevelTest::shown;
  using LevelTest::step;
  using LevelTest::stepSeconds;
  using LevelTest::stepUntilShown;
  // The key is released again with a frame of its own, so a second call counts as a new press; the
  // PausePanelOpen row relies on that.
  void pressBack() {
    engine().input().pressKey(engine::Key::Escape);
    step();
    engine().input().releaseKey(engine::Key::Escape);
    step();
  }
};

std::vector<LevelBackCase> levelBackCases() {
  using T = LevelBackKeyTest;
  // A time scale of 0.01 marks a paused or failed level and 1 normal play. From the intro, back
  // goes one step at a time: the dialog gives way to the objective panel, and the panel to the
  // controls.
  return {
      {"Playing", [](T& t) { t.dismissIntro(); }, {"PausePanel"}, {}, 0.01f},
      // The pause panel stays; no second interstitial, same time scale.
      {"PausePanelOpen",
       [](T& t) {
         t.dismissIntro();
         t.pressBack();
       },
       {"PausePanel"}, {}, 0.01f},
      {"ObjectiveDialog", [](T&) {}, {"ObjectivePanel"}, {"ObjDialog", "PausePanel"}, 1.0f},
      {"ObjectivePanel",
       [](T& t) {
         // The dialog's button is not there at once, so wait up to two seconds for it. A failed
         // ASSERT leaves only this lambda, and the test body carries on.
         ASSERT_TRUE(t.stepUntilShown("ObjOkButton", true, 2.0));
         t.press("ObjOkButton");
       }, {"PauseButton", "Joystick"},
       {"ObjectivePanel", "PausePanel"}, 1.0f},
      {"CompletePanel",
       [](T& t) {
         t.dismissIntro();
         t.endLevel(true);
       },
       {"completeScreen"}, {"PausePanel"}, -1.0f},
      {"FailedPanel",
       [](T& t) {
         t.dismissIntro();
         t.endLevel(false);
       },
       {"failedScreen"}, {"PausePanel"}, 0.01f},
      // Pausing here would stretch the wait before the next scene a hundredfold.
      {"LeavingAfterHome",
       [](T& t) {
         t.dismissIntro();
         t.endLevel(true);
         t.press("HomeButton");
       },
       {}, {"PausePanel"}, 1.0f},
      {"AdOnScreen",
       [](T& t) {
         // Fails the level and asks for a revive, which puts the ad up; back must neither close
         // the ad nor open the pause panel.
         t.dismissIntro();
         t.endLevel(false);
         t.press("ReviveButton");
         ASSERT_TRUE(t.shown("AdScreen"));
       },
       {"AdScreen"}, {"PausePanel"}, -1.0f},
  };
}

TEST_P(LevelBackKeyTest, TakesOneStepBack) {
  const LevelBackCase& c = GetParam();
  // Only the level at index 3 has a time limit, 60 seconds, long enough not to run out in any row.
  start(smallGame({0, 0, 0, 60}), 3);
  c.reach(*this);
  pressBack();
  for (const auto& name : c.shownAfter) EXPECT_TRUE(shown(name)) << name << " should be shown";
  for (const auto& name : c.hiddenAfter) EXPECT_FALSE(shown(name)) << name << " should be hidden";
  if (c.timeScale >= 0.0f) {
    EXPECT_FLOAT_EQ(timeScale(), c.timeScale);
  }
}

// The row's name becomes part of the test's name, so gtest needs it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(States, LevelBackKeyTest, ::testing::ValuesIn(levelBackCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
