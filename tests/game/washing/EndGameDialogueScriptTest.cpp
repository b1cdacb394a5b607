/*
 * Tests how the progress of three vehicles turns into ticks, effects, markers and a completed
 * level through `EndGameDialogueScript`. One test writes the totals and calls the check directly,
 * which pins down each limit; another changes only the parts and lets stepped frames carry the
 * values through the vehicles into the check. `openLevel` must run first, because it builds the
 * scene and fills the pointers the tests use.
 */
#include <array>

#include <gtest/gtest.h>

#include "game/washing/Cleanliness.h"
#include "game/washing/EndGameDialogueScript.h"
#include "tests/game/washing/WashRig.h"
#include "tests/support/SceneTest.h"

namespace {

using namespace wash_rig;

class MultiVehicleTest : public testing_support::SceneTest {
 protected:
  void openLevel() {
    open([&](engine::Scene& s) {
      controller = &addController(s);
      fire = &addSprayer(s, true);
      auto& check = s.createObject("EndGame").addComponent<EndGameDialogueScript>();
      // The fourth argument sets `canWin`, so no vehicle ends the level by itself. The order car,
      // bike, cycle must match the ticks below, since the tests use one index for both.
      vehicles = {&addVehicle(s, "Car", 2, true), &addVehicle(s, "Bike", 2, true), &addVehicle(s, "Cycle", 2, true)};
      check.carA = *vehicles[0];
      check.bikeB = *vehicles[1];
      check.cycleC = *vehicles[2];
      for (const char* name : {"CarTick", "BikeTick", "CycleTick"}) {
        engine::GameObject& tick = s.createObject(name);
        tick.setActive(false);
        check.ticks.emplace_back(tick);
      }
    });
    step();
  }

  GameplayScript_Handler* controller = nullptr;
  PlayerFire* fire = nullptr;
  std::array<ParentObjectController*, 3> vehicles{};
};

// Each vehicle has its own tick limit, apart from the sum: the car ticks at 0.97 but not at 0.969,
// the bike at 0.97 but not at 0.96, the cycle at 0.95 but not at 0.949.
TEST_F(MultiVehicleTest, TicksAtTheirThresholdsAndCompletionAtASumOf291) {
  struct Case {
    float car, bike, cycle;
    std::array<bool, 3> ticked;
    bool completes;
  };
  // A missing tick does not block completion: 0.96 + 1 + 1 = 2.96 passes without the car's tick.
  // Three ticks do not ensure it either: 0.97 + 0.97 + 0.95 = 2.89 falls short.
  const Case cases[] = {
      {0.96f, 1.0f, 1.0f, {false, true, true}, true},
      {0.97f, 0.97f, 0.97f, {true, true, true}, true},
      {1.0f, 1.0f, 0.92f, {true, true, false}, true},
      {1.0f, 1.0f, 0.90f, {true, true, false}, false},
      {0.97f, 0.97f, 0.95f, {true, true, true}, false},
      {0.969f, 0.97f, 0.949f, {false, true, false}, false},
      {1.0f, 0.96f, 0.96f, {true, false, true}, true},
  };
  for (const Case& c : cases) {
    openLevel();
    const float values[] = {c.car, c.bike, c.cycle};
    for (int i = 0; i < 3; ++i) {
      // Only the check runs here: the vehicles hold the values the case gives.
      vehicles[i]->setEnabled(false);
      vehicles[i]->TotalProgress = values[i];
    }
    EndGameDialogueScript::egdS->checkLevelCompletion();
    for (int i = 0; i < 3; ++i) {
      const auto& check = *EndGameDialogueScript::egdS;
      EXPECT_EQ(check.ticks[i]->activeSelf(), c.ticked[i]) << c.car << "/" << c.bike << "/" << c.cycle << " tick " << i;
      EXPECT_EQ(vehicles[i]->ParticalEffect->activeSelf(), c.ticked[i]) << "effect " << i;
      EXPECT_EQ(vehicles[i]->target->enabled(), !c.ticked[i]) << "marker " << i;
    }
    EXPECT_EQ(controller->decidedOutcome() == std::optional<bool>(true), c.completes)
        << c.car << "/" << c.bike << "/" << c.cycle;
    // The check never touches the stream.
    EXPECT_TRUE(fire->waterparticle->activeSelf());
  }
}

TEST_F(MultiVehicleTest, CleanCarAndBikeDriveTheCheckUntilTheCycleIsCleanEnough) {
  openLevel();
  auto partsOf = [](ParentObjectController& v) {
    std::vector<SubObjectController*> out;
    for (auto& p : v.SubObjects) out.push_back(p->getComponent<SubObjectController>());
    return out;
  };
  for (auto* p : partsOf(*vehicles[0])) p->progress = 1.0f;
  for (auto* p : partsOf(*vehicles[1])) p->progress = 1.0f;
  // With two parts the gap to the mean shrinks to a third each frame, so after 30 frames both bars
  // are practically 1 and the sum is about 2, well under 2.91.
  step(30);
  auto& ticks = EndGameDialogueScript::egdS->ticks;
  EXPECT_TRUE(ticks[0]->activeSelf());
  EXPECT_TRUE(ticks[1]->activeSelf());
  EXPECT_FALSE(ticks[2]->activeSelf());
  EXPECT_EQ(controller->decidedOutcome(), std::nullopt);

  // Washing the cycle: the level completes once the sum reaches 2.91, before the cycle's own tick.
  float cycle = 0.0f;
  // The bound on `cycle` ends the loop even if the level never completes; the assertion after it
  // then reports the failure. The small step matters too: the cycle's bar trails its parts
  // slightly and has to stop between about 0.91, where the sum suffices, and its own tick limit.
  while (!controller->decidedOutcome() && cycle < 1.0f) {
    cycle += 0.005f;
    for (auto* p : partsOf(*vehicles[2])) p->progress = cycle;
    step();
  }
  ASSERT_EQ(controller->decidedOutcome(), std::optional<bool>(true));
  const float sum = vehicles[0]->TotalProgress + vehicles[1]->TotalProgress + vehicles[2]->TotalProgress;
  EXPECT_GE(sum, Cleanliness::kLevelDone);
  EXPECT_LT(vehicles[2]->TotalProgress, Cleanliness::kCycleDone);
  EXPECT_FALSE(ticks[2]->activeSelf());
  EXPECT_EQ(engine().transcript().entries("level_complete").size(), 1u);
}

TEST_F(MultiVehicleTest, MissingVehicleIsLoggedAndNothingCompletes) {
  openLevel();
  // Only the script's reference is cleared; the bike itself stays in the scene.
  EndGameDialogueScript::egdS->bikeB.reset();
  vehicles[0]->TotalProgress = 1.0f;
  vehicles[0]->setEnabled(false);
  EndGameDialogueScript::egdS->checkLevelCompletion();
  EXPECT_TRUE(log().contains("car, bike or cycle is missing"));
  EXPECT_EQ(controller->decidedOutcome(), std::nullopt);
}

}  // namespace
