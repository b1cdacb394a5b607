/*
 * Checks which values of the bar and of the parts raise the three `Cleanliness` events, how often,
 * and when the level completes. The fixture's handlers add each event to `heard` under the vehicle
 * that raised it. A test opens a scene, sets progress values directly instead of spraying, steps a
 * few frames and compares the tally. The events are reached through the class rather than through
 * a scene, so whatever a test subscribes has to be unsubscribed before the data its handler
 * captures is gone.
 */
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "game/washing/Cleanliness.h"
#include "game/washing/EndGameDialogueScript.h"
#include "tests/game/washing/WashRig.h"
#include "tests/support/SceneTest.h"

namespace {

using namespace wash_rig;

// What one vehicle heard over the frames stepped.
struct Heard {
  // Expected to grow on each frame the vehicle is clean, while the two counters below should stop
  // at one per vehicle or part.
  int cleanFrames = 0;
  int vehicleCleaned = 0;
  int partCleaned = 0;
};

class CleanlinessTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    // `heard[&v]` creates a zeroed entry on a vehicle's first event, so no vehicle has to be
    // registered beforehand.
    Cleanliness::cleanThisFrame.subscribe(nullptr, "test", [this](ParentObjectController& v) { ++heard[&v].cleanFrames; });
    Cleanliness::vehicleCleaned.subscribe(nullptr, "test", [this](ParentObjectController& v) { ++heard[&v].vehicleCleaned; });
    Cleanliness::partCleaned.subscribe(nullptr, "test", [this](ParentObjectController& v, std::size_t) { ++heard[&v].partCleaned; });
  }
  void TearDown() override {
    // The handlers hold `this`, so they must go before the fixture does; the key "test" has to
    // match the one used in SetUp.
    Cleanliness::cleanThisFrame.unsubscribe(nullptr, "test");
    Cleanliness::vehicleCleaned.unsubscribe(nullptr, "test");
    Cleanliness::partCleaned.unsubscribe(nullptr, "test");
  }

  // One-part vehicles whose bar and part both hold `values[i]`: (v + v) / 2 keeps the bar exactly at v.
  std::vector<ParentObjectController*> openLevel(const std::vector<float>& values) {
    std::vector<ParentObjectController*> vehicles;
    // Takes one value or three: with more than one, the completion check is wired to vehicles 0, 1
    // and 2. `several` is also passed as `canWin`, which leaves ending the level to that check.
    const bool several = values.size() > 1;
    open([&](engine::Scene& s) {
      controller = &addController(s);
      addSprayer(s, true);
      const char* names[] = {"Car", "Bike", "Cycle"};
      for (std::size_t i = 0; i < values.size(); ++i) vehicles.push_back(&addVehicle(s, names[i], 1, several));
      if (several) {
        auto& check = s.createObject("EndGame").addComponent<EndGameDialogueScript>();
        check.carA = *vehicles[0];
        check.bikeB = *vehicles[1];
        check.cycleC = *vehicles[2];
        for (const char* tick : {"CarTick", "BikeTick", "CycleTick"}) check.ticks.emplace_back(s.createObject(tick));
      }
      for (std::size_t i = 0; i < values.size(); ++i) {
        vehicles[i]->TotalProgress = values[i];
        vehicles[i]->SubObjects[0]->getComponent<SubObjectController>()->progress = values[i];
      }
    });
    // One test opens several levels in turn, so the counts of the previous case are dropped here.
    heard.clear();
    return vehicles;
  }

  std::map<const ParentObjectController*, Heard> heard;
  GameplayScript_Handler* controller = nullptr;
};

constexpr int kFrames = 5;
// The nearest floats on either side of a limit show whether the comparison includes the limit
// itself.
const float kJustPastClean = std::nextafter(Cleanliness::kClean, 1.0f);
const float kJustBelowWashed = std::nextafter(1.0f, 0.0f);

// The last two cases show that completion depends on the sum and not on each vehicle being clean:
// 0.97 + 0.97 + 0.95 = 2.89 fails with three clean vehicles, while 1 + 1 + 0.92 = 2.92 passes
// although 0.92 is under the 0.922 limit and that vehicle raises nothing.
TEST_F(CleanlinessTest, EachThresholdRaisesItsEventsOnceAndCleanEveryFrame) {
  struct Case {
    const char* what;
    std::vector<float> values;
    // Per vehicle: frames reported clean, and whether vehicleCleaned / partCleaned came (once).
    std::vector<std::array<int, 3>> expected;
    bool completes;
  };
  const Case cases[] = {
      {"exactly 0.922 is still dirty", {Cleanliness::kClean}, {{0, 0, 0}}, false},
      {"just past 0.922 is clean", {kJustPastClean}, {{kFrames, 1, 0}}, true},
      {"a part just below 1 is not washed", {kJustBelowWashed}, {{kFrames, 1, 0}}, true},
      {"a part at 1 is washed", {1.0f}, {{kFrames, 1, 1}}, true},
      {"three at 0.97 sum to 2.91", {0.97f, 0.97f, 0.97f}, {{kFrames, 1, 0}, {kFrames, 1, 0}, {kFrames, 1, 0}}, true},
      {"0.97 0.97 0.95 fall short", {0.97f, 0.97f, 0.95f}, {{kFrames, 1, 0}, {kFrames, 1, 0}, {kFrames, 1, 0}}, false},
      {"a dirty cycle still completes at 2.92", {1.0f, 1.0f, 0.92f}, {{kFrames, 1, 1}, {kFrames, 1, 1}, {0, 0, 0}}, true},
  };
  for (const Case& c : cases) {
    const auto vehicles = openLevel(c.values);
    step(kFrames);
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
      // A vehicle that raised nothing has no entry yet; `[]` then yields zeros, which is what the
      // dirty cases expect.
      const Heard h = heard[vehicles[i]];
      EXPECT_EQ((std::array<int, 3>{h.cleanFrames, h.vehicleCleaned, h.partCleaned}), c.expected[i])
          << c.what << ", vehicle " << i;
    }
    // An undecided level and a lost one both compare unequal to `true`, so either counts as not
    // completed.
    EXPECT_EQ(controller->decidedOutcome() == std::optional<bool>(true), c.completes) << c.what;
  }
}

// A part coming clean later still raises its event once, and the vehicle's comes after its parts'.
TEST_F(CleanlinessTest, PartsComingCleanOneByOneRaiseOnceEachInOrder) {
  ParentObjectController* car = nullptr;
  open([&](engine::Scene& s) {
    controller = &addController(s);
    car = &addVehicle(s, "Car", 3);
  });
  std::vector<std::size_t> parts;
  // Stays -1 if the event never comes, which differs from 0, the event coming before any part's.
  int vehicleAfterParts = -1;
  Cleanliness::partCleaned.subscribe(nullptr, "order", [&](ParentObjectController&, std::size_t i) { parts.push_back(i); });
  Cleanliness::vehicleCleaned.subscribe(nullptr, "order", [&](ParentObjectController&) {
    vehicleAfterParts = static_cast<int>(parts.size());
  });
  // The order 2, 0, 1 differs from the index order, so a report that merely walked the parts by
  // index would fail.
  for (std::size_t i : {2u, 0u, 1u}) {
    car->SubObjects[i]->getComponent<SubObjectController>()->progress = 1.0f;
    step(3);
  }
  // The bar is already past the limit by now; the extra frames give a repeated event time to show
  // up.
  step(10);
  Cleanliness::partCleaned.unsubscribe(nullptr, "order");
  Cleanliness::vehicleCleaned.unsubscribe(nullptr, "order");
  EXPECT_EQ(parts, (std::vector<std::size_t>{2, 0, 1}));
  EXPECT_EQ(vehicleAfterParts, 3);
  EXPECT_EQ(heard[car].vehicleCleaned, 1);
}

}  // namespace
