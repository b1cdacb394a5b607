/*
 * Sets integers on an animator and checks that they read back and that each set lands in a
 * history, oldest first, with its frame number.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/support/SceneTest.h"

namespace {

class Animators : public testing_support::SceneTest {};

}  // namespace

TEST_F(Animators, IntegersReadBackAndEverySetIsRecordedWithItsFrame) {
  engine::Animator* anim = nullptr;
  open([&](engine::Scene& s) { anim = &s.createObject("Item 0").addComponent<engine::Animator>(); });
  EXPECT_EQ(anim->getInteger("Anim"), 0);
  EXPECT_FALSE(anim->hasParameter("Anim"));

  step(2);
  const uint64_t frame = engine().frameCount();
  // An unset parameter already reads as 0, yet setting 0 must still add an entry: that is why
  // three sets give a history of size 3.
  anim->setInteger("Anim", 0);
  anim->setInteger("Anim", 3);
  step();
  anim->setInteger("Spin", -1);

  EXPECT_EQ(anim->getInteger("Anim"), 3);
  EXPECT_EQ(anim->getInteger("Spin"), -1);
  ASSERT_EQ(anim->history().size(), 3u);
  EXPECT_EQ(anim->history()[0].value, 0);
  EXPECT_EQ(anim->history()[1].value, 3);
  EXPECT_EQ(anim->history()[1].frame, frame);
  EXPECT_EQ(anim->history()[2].name, "Spin");
  EXPECT_EQ(anim->history()[2].frame, frame + 1);
}

TEST_F(Animators, HistoryKeepsOnlyTheMostRecentSets) {
  engine::Animator* anim = nullptr;
  open([&](engine::Scene& s) { anim = &s.createObject("Item").addComponent<engine::Animator>(); });
  // Ten sets more than the history can hold: values 0 to 9 drop off the front, so the oldest one
  // left is 10 and the newest is sets - 1.
  const int sets = static_cast<int>(engine::Animator::kHistory) + 10;
  for (int i = 0; i < sets; ++i) anim->setInteger("Anim", i);
  EXPECT_EQ(anim->history().size(), engine::Animator::kHistory);
  EXPECT_EQ(anim->history().front().value, 10);
  EXPECT_EQ(anim->history().back().value, sets - 1);
}
