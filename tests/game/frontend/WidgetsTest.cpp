/*
 * Checks two small scene components, the scale pulse and the show/hide switch, in bare scenes
 * without the menu. Each test sets the component's fields inside the open callback, then steps
 * time and reads the resulting scale or active flags.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/frontend/ButtonPop.h"
#include "game/frontend/ObjectesOnOff.h"
#include "tests/support/SceneTest.h"

namespace {

using WidgetsTest = testing_support::SceneTest;

TEST_F(WidgetsTest, APulseReachesEachEndEveryHalfCycleAndHoldsAtTimeScaleZero) {
  engine::Ref<engine::GameObject> button;
  open([&](engine::Scene& s) {
    engine::GameObject& o = s.createObject("Button");
    auto& pop = o.addComponent<ButtonPop>();
    pop.upScale = glm::vec3(2.0f);
    pop.downScale = glm::vec3(1.0f);
    pop.time = 0.5f;
    button = o;
  });
  // With a half cycle of 0.5 s the scale should be 2 at 0.5 s, 1 at 1.0 s and 2 again at 1.5 s.
  auto scaleX = [&] { return button->transform().localScale().x; };
  stepSeconds(0.5);
  EXPECT_NEAR(scaleX(), 2.0f, 0.02f);
  stepSeconds(0.5);
  EXPECT_NEAR(scaleX(), 1.0f, 0.02f);
  stepSeconds(0.5);
  EXPECT_NEAR(scaleX(), 2.0f, 0.02f);
  engine().time().setTimeScale(0.0f);
  // A running pulse would be on its way back to 1 by now, so staying at 2 shows that it follows
  // scaled time.
  stepSeconds(0.25);
  EXPECT_NEAR(scaleX(), 2.0f, 0.02f);
}

TEST_F(WidgetsTest, APulseThatDoesNotScaleUpWaitsToBeStarted) {
  engine::Ref<ButtonPop> pop;
  open([&](engine::Scene& s) {
    pop = s.createObject("Button").addComponent<ButtonPop>();
    pop->scaleUp = false;
    pop->upScale = glm::vec3(2.0f);
  });
  stepSeconds(1.0);
  EXPECT_EQ(pop->transform().localScale(), glm::vec3(1.0f));
  pop->ScaleUp();
  // One half cycle at the component's default time, enough to reach the upper end.
  stepSeconds(pop->time);
  EXPECT_NEAR(pop->transform().localScale().x, 2.0f, 0.02f);
}

TEST_F(WidgetsTest, ObjectsListedToShowAndToHideEndHidden) {
  engine::Ref<engine::GameObject> a, b, both;
  open([&](engine::Scene& s) {
    a = s.createObject("A");
    a->setActive(false);
    b = s.createObject("B");
    both = s.createObject("Both");
    both->setActive(false);
    auto& onOff = s.createObject("Switch").addComponent<ObjectesOnOff>();
    // Both is in each list and must end hidden, so hiding has to win over showing.
    onOff.onProjects = {a, both};
    onOff.OffProjects = {b, both};
  });
  step();
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(both->activeSelf());
}

}  // namespace
