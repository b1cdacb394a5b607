/*
 * Checks that a scene load waits for the frame to end and that an unknown scene is refused with a
 * log entry. The fixture registers two scenes and opens the first; tests then request a load, step
 * frames, and compare the active scene's name and a wake counter before and after.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "tests/support/SceneTest.h"

using engine::Scene;

namespace {

struct Marker : engine::Script {
  // Static, so the count outlives the scene that owns the component; SetUp has to zero it or one
  // test's wakes would leak into the next.
  static inline int awakes = 0;
  void Awake() override { ++awakes; }
};

class SceneLoads : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    Marker::awakes = 0;
    auto& sm = engine().scenes();
    sm.addToBuildList("First", [](Scene& s) { s.createObject("one"); });
    sm.addToBuildList("Second", [](Scene& s) { s.createObject("two").addComponent<Marker>(); });
    // Index 0 is "First", the first one added. This opens it without a step, so tests begin with
    // an active scene.
    sm.openNow(0);
  }
  std::string active() { return engine().scenes().activeScene()->name(); }
};

}  // namespace

TEST_F(SceneLoads, LoadHappensAtTheEndOfTheFrame) {
  EXPECT_TRUE(engine().scenes().load("Second"));
  EXPECT_EQ(active(), "First");
  step();
  EXPECT_EQ(active(), "Second");
  EXPECT_EQ(Marker::awakes, 1);
  EXPECT_TRUE(engine().scenes().load(0));
  step();
  EXPECT_EQ(active(), "First");
}

TEST_F(SceneLoads, UnknownSceneIsALoggedErrorNotACrash) {
  EXPECT_FALSE(engine().scenes().load(7));
  // One past the last index and below the first are as unknown as any other.
  EXPECT_FALSE(engine().scenes().load(engine().scenes().buildCount()));
  EXPECT_FALSE(engine().scenes().load(-1));
  EXPECT_FALSE(engine().scenes().load("Nowhere"));
  EXPECT_EQ(engine().scenes().loadAsync("Nowhere"), nullptr);
  // A refused request must leave nothing queued, and a wrongly queued load would only show after a
  // step.
  step();
  EXPECT_EQ(active(), "First");
  EXPECT_TRUE(log().contains("cannot load scene 7"));
  EXPECT_TRUE(log().contains("'Nowhere': it is not in the build list"));
}

TEST_F(SceneLoads, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  engine().scenes().setSimulatedLoadSeconds(1.0);
  auto op = engine().scenes().loadAsync("Second");
  ASSERT_NE(op, nullptr);
  op->allowSceneActivation = false;
  stepSeconds(0.5);
  EXPECT_GT(op->progress(), 0.3f);
  EXPECT_LT(op->progress(), 0.6f);
  // By now 2.5 s have passed against a simulated 1 s, so only the cleared flag still holds the
  // load.
  stepSeconds(2.0);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(active(), "First");
  EXPECT_EQ(Marker::awakes, 0) << "not built or woken before activation";
  op->allowSceneActivation = true;
  step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(active(), "Second");
  EXPECT_EQ(Marker::awakes, 1);
}
