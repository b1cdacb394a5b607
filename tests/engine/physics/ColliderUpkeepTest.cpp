/*
 * Checks that the collision world physics maintains from frame to frame equals one built from
 * scratch, and that unmoved colliders are not placed again to get there. build() opens a small
 * scene, a test changes something, and a step lets physics catch up before the result is examined.
 * The table test compares the two worlds entry by entry; the other one reads the placement
 * counters of CountingBox. Building the reference world places colliders too, so the counting test
 * leaves that comparison out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneTest.h"

using engine::GameObject;
using engine::Scene;

namespace {

// A box that counts how often physics places it.
class CountingBox : public engine::BoxCollider {
 public:
  using BoxCollider::BoxCollider;
  // Mutable because worldShape() is const and still has to count its calls.
  mutable int placements = 0;
  engine::ColliderShape worldShape() const override {
    ++placements;
    return BoxCollider::worldShape();
  }
};

class ColliderUpkeep : public testing_support::SceneTest {
 public:
  // The base class is constructed before the members, so engine() can already be used to
  // initialise the reference.
  ColliderUpkeep() : physics(engine::installPhysics(engine())) {}

  // A car (root) with a door (box) and a wheel (ball), a post (box) of its own, and an empty marker.
  void build() {
    open([this](Scene& s) {
      car = &s.createObject("Car");
      car->transform().setPosition({2, 0, 0});
      door = &s.createObject("Door", car);
      door->transform().setLocalPosition({0.9f, 0.8f, 0});
      doorBox = &door->addComponent<CountingBox>(glm::vec3(0), glm::vec3(0.1f, 0.7f, 1.2f));
      wheel = &s.createObject("Wheel", car);
      wheel->transform().setLocalPosition({0.8f, 0.3f, 1.3f});
      wheelBall = &wheel->addComponent<engine::SphereCollider>(glm::vec3(0), 0.3f);
      post = &s.createObject("Post");
      post->transform().setPosition({-3, 0, 0});
      postBox = &post->addComponent<CountingBox>(glm::vec3(0, 1, 0), glm::vec3(0.2f, 2, 0.2f));
      marker = &s.createObject("Marker");
      marker->transform().setPosition({0, 0, 5});
    });
  }

  // What a walk over every object of the loaded scenes finds now, in its order, placed from scratch.
  std::vector<engine::CollisionWorld::Entry> freshWorld() {
    engine::CollisionWorld fresh;
    engine().forEachObject([&](GameObject& o) {
      // This also leaves out objects that are active themselves but hang under an inactive parent,
      // such as the door when the car is switched off.
      if (!o.activeInHierarchy()) return;
      for (auto* c : o.getComponents<engine::Collider>()) {
        if (c->enabled()) fresh.add(*c);
      }
    });
    return fresh.entries();
  }

  void expectWorldIsFresh(const std::string& label) {
    const auto expected = freshWorld();
    const auto& actual = physics.world().entries();
    // Guards the indexing below. A failed ASSERT leaves only this helper, so the calling test
    // carries on with its next step.
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // Entries are matched by position, so the maintained world must keep the walk order and not
      // just hold the same set of colliders.
      EXPECT_EQ(actual[i].collider, expected[i].collider) << label << ", entry " << i;
      EXPECT_EQ(actual[i].trigger, expected[i].trigger) << label << ", entry " << i;
      EXPECT_EQ(actual[i].shape.bounds, expected[i].shape.bounds) << label << ", entry " << i;
    }
  }

  engine::PhysicsSystem& physics;
  GameObject* car = nullptr;
  GameObject* door = nullptr;
  GameObject* wheel = nullptr;
  GameObject* post = nullptr;
  GameObject* marker = nullptr;
  CountingBox* doorBox = nullptr;
  CountingBox* postBox = nullptr;
  engine::SphereCollider* wheelBall = nullptr;
};

struct ChangeCase {
  const char* label;
  // Gets the fixture, since its object pointers are replaced by each build() and are not yet set
  // when the table is made.
  std::function<void(ColliderUpkeep&)> change;
};

}  // namespace

TEST_F(ColliderUpkeep, TheWorldFollowsEveryKindOfChangeTable) {
  // The rows cover placement, parentage, shape, the trigger flag, switching off, destruction and
  // walk order. The rows that add a collider or move the post to the front put an entry somewhere
  // other than the end, which plain appending would get wrong.
  const std::vector<ChangeCase> cases = {
      {"the car drives", [](ColliderUpkeep& t) { t.car->transform().setPosition({4, 0, 1}); }},
      {"the car turns", [](ColliderUpkeep& t) { t.car->transform().setLocalYaw(30); }},
      {"the car grows", [](ColliderUpkeep& t) { t.car->transform().setLocalScale(glm::vec3(2)); }},
      {"the door opens", [](ColliderUpkeep& t) { t.door->transform().setLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0))); }},
      {"the wheel moves", [](ColliderUpkeep& t) { t.wheel->transform().setLocalPosition({0.8f, 0.3f, -1.3f}); }},
      {"the door is hung on the post", [](ColliderUpkeep& t) { t.door->setParent(t.post); }},
      {"the door comes loose", [](ColliderUpkeep& t) { t.door->setParent(nullptr); }},
      {"the wheel goes under the marker", [](ColliderUpkeep& t) { t.wheel->setParent(t.marker); }},
      {"the door box is resized", [](ColliderUpkeep& t) { t.doorBox->setSize({1, 1, 1}); }},
      {"the door box is offset", [](ColliderUpkeep& t) { t.doorBox->setCenter({0, 0.5f, 0}); }},
      {"the wheel shrinks", [](ColliderUpkeep& t) { t.wheelBall->setRadius(0.1f); }},
      {"the wheel ball is offset", [](ColliderUpkeep& t) { t.wheelBall->setCenter({0, 0.2f, 0}); }},
      {"the post becomes a trigger", [](ColliderUpkeep& t) { t.postBox->setTrigger(true); }},
      {"the car is switched off", [](ColliderUpkeep& t) { t.car->setActive(false); }},
      {"the car is switched off and on", [](ColliderUpkeep& t) {
         // Off and on within one frame leaves the state as it was, so the car's colliders must
         // still be there afterwards, in their old places in the order.
         t.car->setActive(false);
         t.car->setActive(true);
       }},
      {"the door box is disabled", [](ColliderUpkeep& t) { t.doorBox->setEnabled(false); }},
      {"the door is destroyed", [](ColliderUpkeep& t) { engine::destroy(*t.door); }},
      {"the wheel ball is destroyed", [](ColliderUpkeep& t) { engine::destroy(*t.wheelBall); }},
      {"the car is destroyed", [](ColliderUpkeep& t) { engine::destroy(*t.car); }},
      {"the marker gets a collider, placed before the post's in walk order",
       [](ColliderUpkeep& t) { t.marker->addComponent<engine::SphereCollider>(glm::vec3(0), 1.0f); }},
      {"the car gets a second box, after its wheel in walk order",
       [](ColliderUpkeep& t) { t.car->addComponent<engine::BoxCollider>(glm::vec3(0, 1, 0), glm::vec3(2, 1, 4)); }},
      {"the post outlives scene loads, so it comes first",
       [](ColliderUpkeep& t) { engine::dontDestroyOnLoad(*t.post); }},
      {"the door is renamed (nothing changes)", [](ColliderUpkeep& t) { t.door->setName("Left door"); }},
      {"the door's box is placed at a non-finite scale",
       [](ColliderUpkeep& t) { t.door->transform().setLocalScale(glm::vec3(std::numeric_limits<float>::infinity())); }},
  };
  for (const ChangeCase& c : cases) {
    build();
    // Lets physics take in the unchanged scene first. Otherwise the change would meet a first
    // build of the world instead of an update.
    step();
    expectWorldIsFresh(std::string(c.label) + " (before)");
    c.change(*this);
    // The change is made between frames, and physics has this one step to bring its world into
    // line.
    step();
    expectWorldIsFresh(c.label);
    // Memory of anything destroyed is gone now; the next step must not touch it.
    step();
    expectWorldIsFresh(std::string(c.label) + " (a frame later)");
    // Leave nothing in the persistent scene for the next case.
    engine().scenes().unloadAll();
    // Runs a frame with the scenes unloaded, so that physics lets go of this case's colliders
    // before build() makes new ones.
    step();
  }
}

TEST_F(ColliderUpkeep, OnlyCollidersThatMovedArePlacedAgain) {
  build();
  step();
  // Opening and the first step have already placed the colliders, so the checks compare against
  // these counts and not against zero.
  const int door = doorBox->placements;
  const int post = postBox->placements;
  step(10);
  EXPECT_EQ(doorBox->placements, door) << "nothing moved";
  EXPECT_EQ(postBox->placements, post) << "nothing moved";

  marker->transform().setPosition({1, 0, 5});
  // The wheel shares a parent with the door but is not above it, so its move must not reach the
  // door's box.
  wheel->transform().setLocalPosition({0.8f, 0.3f, 0});
  step();
  EXPECT_EQ(doorBox->placements, door) << "a sibling and an unrelated object moved";
  EXPECT_EQ(postBox->placements, post) << "a sibling and an unrelated object moved";

  car->transform().setPosition({3, 0, 0});
  step();
  // The door was not touched itself, but its world pose follows the car. One placement is enough
  // for the move, so a second one in the same step fails here too.
  EXPECT_EQ(doorBox->placements, door + 1) << "its parent moved";
  EXPECT_EQ(postBox->placements, post) << "its parent moved";

  // The marker has no collider, yet switching it off changes which objects are active. Even if
  // that makes physics go through the objects again, it has to reuse the placements it already
  // holds.
  marker->setActive(false);
  step();
  EXPECT_EQ(doorBox->placements, door + 1) << "another object was switched off";
}
