/*
 * Pins down when a transform's world change stamp moves: it must rise after each listed call on
 * the hand or on one of its ancestors, and stay put on reads, on moves of an unrelated object and
 * on a re-parent to the current parent. The object pointers are null until build() has opened the
 * scene, so build() comes first in both tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Transform.h"
#include "tests/support/SceneTest.h"

using engine::GameObject;
using engine::Scene;

namespace {

class TransformStamp : public testing_support::SceneTest {
 public:
  // root <- arm <- hand, and a stand-alone other.
  void build() {
    open([this](Scene& s) {
      root = &s.createObject("root");
      arm = &s.createObject("arm", root);
      hand = &s.createObject("hand", arm);
      other = &s.createObject("other");
      other->transform().setPosition({5, 0, 0});
    });
  }
  GameObject* root = nullptr;
  GameObject* arm = nullptr;
  GameObject* hand = nullptr;
  GameObject* other = nullptr;
};

struct MoveCase {
  const char* label;
  // Takes the fixture rather than an object, because the table is written before build() has
  // filled in the pointers.
  std::function<void(TransformStamp&)> move;
};

}  // namespace

TEST_F(TransformStamp, EveryChangeOfTheWorldPoseRaisesTheHandsStampTable) {
  const std::vector<MoveCase> cases = {
      {"own local position", [](TransformStamp& t) { t.hand->transform().setLocalPosition({0, 1, 0}); }},
      {"own local rotation", [](TransformStamp& t) { t.hand->transform().setLocalRotation(glm::quat(0, 0, 1, 0)); }},
      {"own local scale", [](TransformStamp& t) { t.hand->transform().setLocalScale(glm::vec3(2)); }},
      {"own yaw", [](TransformStamp& t) { t.hand->transform().setLocalYaw(90); }},
      {"own world position", [](TransformStamp& t) { t.hand->transform().setPosition({1, 2, 3}); }},
      {"own world rotation", [](TransformStamp& t) { t.hand->transform().setRotation(glm::quat(0, 1, 0, 0)); }},
      {"looking somewhere", [](TransformStamp& t) { t.hand->transform().lookAt({3, 0, 3}); }},
      {"the parent moves", [](TransformStamp& t) { t.arm->transform().setLocalPosition({0, 0, 1}); }},
      {"the grandparent turns", [](TransformStamp& t) { t.root->transform().setLocalYaw(45); }},
      {"re-parented to another", [](TransformStamp& t) { t.hand->setParent(t.other); }},
      {"the parent is re-parented", [](TransformStamp& t) { t.arm->setParent(t.other); }},
      {"made a root", [](TransformStamp& t) { t.hand->setParent(nullptr); }},
      {"the grandparent outlives scene loads", [](TransformStamp& t) { engine::dontDestroyOnLoad(*t.arm); }},
  };
  for (const MoveCase& c : cases) {
    // A new hierarchy for each case, so that one move cannot change the starting point of the
    // next. The stamp is read only after building, since placing and parenting the objects may
    // raise it too.
    build();
    const uint64_t before = hand->transform().worldChangeStamp();
    c.move(*this);
    // Only a rise is asked for, not a step of exactly one, so a call is free to raise the stamp
    // more than once.
    EXPECT_GT(hand->transform().worldChangeStamp(), before) << c.label;
  }
}

TEST_F(TransformStamp, ReadsAndOtherObjectsLeaveItAlone) {
  build();
  const uint64_t before = hand->transform().worldChangeStamp();
  (void)hand->transform().position();
  (void)hand->transform().rotation();
  (void)hand->transform().localToWorld();
  (void)hand->transform().lossyScale();
  other->transform().setPosition({9, 9, 9});
  hand->setParent(arm);  // already its parent
  EXPECT_EQ(hand->transform().worldChangeStamp(), before);
}
