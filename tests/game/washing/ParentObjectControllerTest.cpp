/*
 * Tests how a vehicle folds its parts into `TotalProgress` and what happens once that bar passes
 * `Cleanliness::kClean`. Each frame the bar becomes (bar + sum of parts) / (parts + 1), so it
 * closes in on the parts' mean over several frames instead of jumping to it. Tests therefore set
 * the parts, step enough frames for the bar to arrive, and then read the outcome, marker, effect
 * and stream.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/washing/Cleanliness.h"
#include "tests/game/washing/WashRig.h"
#include "tests/support/SceneTest.h"

namespace {

using namespace wash_rig;

class WashProgressTest : public testing_support::SceneTest {
 protected:
  // A vehicle of `parts` parts next to a bare gameplay controller and a spray control.
  void openLevel(int parts, bool canWin = false, bool withStream = true) {
    open([&](engine::Scene& s) {
      controller = &addController(s);
      fire = &addSprayer(s);
      // Clears only the spray control's reference, so completion has to cope with having no stream
      // to switch off.
      if (!withStream) fire->waterparticle.reset();
      vehicle = &addVehicle(s, "Car", parts, canWin);
      engine::GameObject& bar = s.createObject("CarProgress");
      vehicle->SliderImage = bar.addComponent<engine::Image>();
    });
    step();
  }
  // Uses each part's component without a check, so call it before destroying a part.
  void setParts(float progress) {
    for (auto& part : vehicle->SubObjects) part->getComponent<SubObjectController>()->progress = progress;
  }
  // Counts reports in the transcript, which reveals a repeated completion that the decided outcome
  // alone would hide.
  int completions() { return static_cast<int>(engine().transcript().entries("level_complete").size()); }

  GameplayScript_Handler* controller = nullptr;
  PlayerFire* fire = nullptr;
  ParentObjectController* vehicle = nullptr;
};

TEST_F(WashProgressTest, EachFrameFoldsThePartsIntoTheBar) {
  struct Case {
    int parts;
    float start;
    float partProgress;
    float afterOneFrame;  // (start + sum) / (parts + 1)
  };
  // Four parts at 1 from 0.8 give (0.8 + 4) / 5 = 0.96; three parts at 0 from 0.25 give 0.25 / 4 =
  // 0.0625.
  const Case cases[] = {
      {4, 0.8f, 1.0f, 0.96f},
      {4, 0.0f, 0.5f, 0.4f},
      {1, 0.0f, 1.0f, 0.5f},
      {3, 0.25f, 0.0f, 0.0625f},
      {0, 0.5f, 0.0f, 0.5f},  // no parts: the value just stays
  };
  for (const Case& c : cases) {
    openLevel(c.parts);
    setParts(c.partProgress);
    // Set after `openLevel`, whose own frame would otherwise already have folded the start value
    // once.
    vehicle->TotalProgress = c.start;
    step();
    EXPECT_NEAR(vehicle->TotalProgress, c.afterOneFrame, 1e-6f) << c.parts << " parts from " << c.start;
    EXPECT_NEAR(vehicle->SliderImage->fillAmount(), c.afterOneFrame, 1e-6f);
  }
}

// When all parts equal v, the bar rests at v, since (v + n * v) / (n + 1) = v. The gap shrinks by
// a factor of n + 1 each frame, so one part is the slowest case, halving it. Checking every frame
// also catches rounding that would lift the bar over the limit.
TEST_F(WashProgressTest, BarFollowsTheMeanFromBelowAndAMeanOfExactlyTheThresholdNeverCompletes) {
  for (int parts : {1, 2, 4, 7}) {
    openLevel(parts);
    setParts(Cleanliness::kClean);
    for (int frame = 0; frame < 120; ++frame) {
      step();
      ASSERT_LE(vehicle->TotalProgress, Cleanliness::kClean) << parts << " parts, frame " << frame;
    }
    EXPECT_NEAR(vehicle->TotalProgress, Cleanliness::kClean, 1e-5f);
    EXPECT_EQ(controller->decidedOutcome(), std::nullopt) << parts << " parts";
    EXPECT_TRUE(vehicle->target->enabled());
  }
}

// The bar landing exactly on the threshold is not clean; the smallest step past it is.
TEST_F(WashProgressTest, ExactlyTheThresholdIsNotCleanAndJustPastItIs) {
  const float threshold = Cleanliness::kClean;
  struct Case {
    float progress;
    bool completes;
  };
  const Case cases[] = {{threshold, false}, {std::nextafter(threshold, 1.0f), true}};
  for (const Case& c : cases) {
    openLevel(1);
    // One part: the bar becomes (bar + part) / 2, so both at the same value keep it there exactly.
    vehicle->TotalProgress = c.progress;
    setParts(c.progress);
    step();
    // If rounding had moved the bar, the outcome below would say nothing about the exact limit, so
    // the test stops here.
    ASSERT_EQ(vehicle->TotalProgress, c.progress);
    EXPECT_EQ(controller->decidedOutcome().has_value(), c.completes) << c.progress;
  }
}

TEST_F(WashProgressTest, CleanVehicleEndsTheLevelAndKeepsTheStreamOffEveryFrame) {
  openLevel(4);
  fire->waterparticle->setActive(true);
  setParts(1.0f);
  step(3);  // 0 -> 0.8 -> 0.96: clean on the second frame
  EXPECT_GT(vehicle->TotalProgress, Cleanliness::kClean);
  EXPECT_FALSE(vehicle->target->enabled());
  EXPECT_TRUE(vehicle->ParticalEffect->activeSelf());
  EXPECT_FALSE(fire->waterparticle->activeSelf());
  EXPECT_EQ(controller->decidedOutcome(), std::optional<bool>(true));

  // Nothing latches here: the marker and the stream are switched off again on every later frame.
  for (int frame = 0; frame < 5; ++frame) {
    // Both are switched back on before the frame, so finding them off afterwards proves that this
    // very frame did it.
    vehicle->target->setEnabled(true);
    fire->waterparticle->setActive(true);
    step();
    EXPECT_FALSE(vehicle->target->enabled()) << frame;
    EXPECT_FALSE(fire->waterparticle->activeSelf()) << frame;
  }
  // A new press lights the stream for at most one frame.
  engine().input().pressKey(engine::Key::Z);
  step(2);
  EXPECT_FALSE(fire->waterparticle->activeSelf());
  // The vehicle stayed clean for many frames, yet the level was reported complete once.
  EXPECT_EQ(completions(), 1);
}

TEST_F(WashProgressTest, CompletionIsReportedWithoutAStream) {
  openLevel(2, false, false);
  setParts(1.0f);
  // Two parts take the bar through 0.667 and 0.889 to 0.963, so it is clean on the third frame.
  step(10);
  EXPECT_EQ(controller->decidedOutcome(), std::optional<bool>(true));
  EXPECT_TRUE(vehicle->ParticalEffect->activeSelf());
}

// With `canWin` set, a bar near 1 leaves the marker, effect and stream as they were, because the
// decision belongs to the check over all vehicles.
TEST_F(WashProgressTest, OneOfSeveralVehiclesNeverEndsTheLevelItself) {
  openLevel(3, true);
  fire->waterparticle->setActive(true);
  setParts(1.0f);
  step(20);
  EXPECT_GT(vehicle->TotalProgress, 0.99f);
  EXPECT_EQ(controller->decidedOutcome(), std::nullopt);
  EXPECT_TRUE(vehicle->target->enabled());
  EXPECT_FALSE(vehicle->ParticalEffect->activeSelf());
  EXPECT_TRUE(fire->waterparticle->activeSelf());
  EXPECT_EQ(completions(), 0);
}

// The destroyed part adds 0 but still counts in the divisor: the bar settles where v = (v + 2) /
// 4, which is 2/3. Leaving it out of the divisor would let the bar reach 1 and complete the level
// with a part missing.
TEST_F(WashProgressTest, LostPartCountsAsDirtyAndIsLogged) {
  openLevel(3);
  setParts(1.0f);
  engine::destroy(*vehicle->SubObjects[1]);
  step(60);
  EXPECT_NEAR(vehicle->TotalProgress, 2.0f / 3.0f, 1e-4f);
  EXPECT_TRUE(log().contains("Car has a part without SubObjectController"));
  EXPECT_EQ(controller->decidedOutcome(), std::nullopt);
}

}  // namespace
