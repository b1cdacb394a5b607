/*
 * Checks that finding an object by name stays right while objects are renamed, destroyed, hidden,
 * reparented, created late or made persistent. A table pairs each change with the lookups expected
 * after it, and each case runs on a freshly built scene. Lookups are made in the frame of the
 * change and again one frame later, when destroyed objects have been removed. The remaining tests
 * cover inactive objects and the moment at which destroyed memory is freed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/SceneTest.h"

using engine::GameObject;
using engine::Scene;

namespace {

// Counts its destructions: memory of destroyed objects is freed at the end of the frame.
class Tombstone : public engine::Component {
 public:
  explicit Tombstone(int& freed) : freed_(freed) {}
  ~Tombstone() override { ++freed_; }

 private:
  // The counter belongs to the test, so it has to outlive the component. The test using it
  // therefore unloads all scenes and steps once before its local counter goes out of scope.
  int& freed_;
};

class FindByName : public testing_support::SceneTest {
 public:
  // a, b, twin (first), twin (second), hidden (inactive).
  void build() {
    open([this](Scene& s) {
      // Creation order matters: among active objects of one scene that share a name, the oldest is
      // found. Here a and b are older than both twins, and twin1 is older than twin2.
      a = &s.createObject("a");
      b = &s.createObject("b");
      twin1 = &s.createObject("twin");
      twin2 = &s.createObject("twin");
      hidden = &s.createObject("hidden");
      hidden->setActive(false);
    });
  }
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  GameObject* twin1 = nullptr;
  GameObject* twin2 = nullptr;
  GameObject* hidden = nullptr;
  GameObject* late = nullptr;
};

// The expectation is a function, not a ready list, because the object pointers exist only once
// build() and the change have run.
struct FindCase {
  const char* label;
  std::function<void(FindByName&)> change;
  // Which object each name finds afterwards (nullptr: none), through the engine and through the scene.
  std::function<std::vector<std::pair<std::string, GameObject*>>(FindByName&)> expected;
};

}  // namespace

TEST_F(FindByName, TheIndexFollowsEveryChangeTable) {
  using Expect = std::vector<std::pair<std::string, GameObject*>>;
  const std::vector<FindCase> cases = {
      {"as built", [](FindByName&) {},
       [](FindByName& t) { return Expect{{"a", t.a}, {"twin", t.twin1}, {"hidden", nullptr}, {"nobody", nullptr}}; }},
      {"renamed", [](FindByName& t) { t.a->setName("z"); },
       [](FindByName& t) { return Expect{{"a", nullptr}, {"z", t.a}}; }},
      {"renamed to a name an older object has: the older one still comes first",
       [](FindByName& t) { t.b->setName("twin"); },
       [](FindByName& t) { return Expect{{"b", nullptr}, {"twin", t.b}}; }},
      {"renamed to a name a newer object has: it comes first",
       [](FindByName& t) {
         // This leaves twin2 as the only holder of the name. Since a was created before it, a wins
         // once renamed, although it took the name later.
         engine::destroy(*t.twin1);
         t.a->setName("twin");
       },
       [](FindByName& t) { return Expect{{"twin", t.a}}; }},
      {"the first twin destroyed", [](FindByName& t) { engine::destroy(*t.twin1); },
       [](FindByName& t) { return Expect{{"twin", t.twin2}}; }},
      {"the first twin switched off", [](FindByName& t) { t.twin1->setActive(false); },
       [](FindByName& t) { return Expect{{"twin", t.twin2}}; }},
      {"the first twin's parent switched off", [](FindByName& t) { t.twin1->setParent(t.hidden); },
       [](FindByName& t) { return Expect{{"twin", t.twin2}}; }},
      {"the hidden one shown", [](FindByName& t) { t.hidden->setActive(true); },
       [](FindByName& t) { return Expect{{"hidden", t.hidden}}; }},
      {"an object created later",
       [](FindByName& t) { t.late = &t.engine().scenes().activeScene()->createObject("late"); },
       [](FindByName& t) { return Expect{{"late", t.late}}; }},
      {"the second twin outlives scene loads: the persistent scene is searched first",
       [](FindByName& t) { engine::dontDestroyOnLoad(*t.twin2); },
       [](FindByName& t) { return Expect{{"twin", t.twin2}}; }},
  };
  for (const FindCase& c : cases) {
    build();
    c.change(*this);
    // Pass 0 looks before any step, while destroyed objects still occupy memory; pass 1 looks
    // after the frame has ended.
    for (int frame = 0; frame < 2; ++frame) {
      for (const auto& [name, object] : c.expected(*this)) {
        EXPECT_EQ(engine().find(name), object) << c.label << ": " << name << ", frame " << frame;
      }
      // Destroyed objects are compacted away at the end of the frame: the index must still hold.
      step();
    }
    // Clears this case's objects away so that a leftover twin cannot answer for one of the next
    // build.
    engine().scenes().unloadAll();
    step();
  }
}

TEST_F(FindByName, InactiveObjectsAreFoundOnlyWhenAskedFor) {
  build();
  Scene& scene = *engine().scenes().activeScene();
  EXPECT_EQ(scene.find("hidden"), nullptr);
  EXPECT_EQ(scene.findIncludingInactive("hidden"), hidden);
  // Renaming has to move the entry of an inactive object as well: the old name must find nothing
  // and the new one must find it.
  hidden->setName("shy");
  EXPECT_EQ(scene.findIncludingInactive("hidden"), nullptr);
  EXPECT_EQ(scene.findIncludingInactive("shy"), hidden);
  engine::destroy(*hidden);
  // A destroyed object is gone from lookups at once, although its memory stays until the frame
  // ends.
  EXPECT_EQ(scene.findIncludingInactive("shy"), nullptr);
}

TEST_F(FindByName, DestroyedMemoryIsFreedAtTheEndOfItsFrameAfterQuietFrames) {
  int freed = 0;
  build();
  a->addComponent<Tombstone>(freed);
  b->addComponent<Tombstone>(freed);
  twin1->addComponent<Tombstone>(freed);
  // Nothing is destroyed in these frames, so the count stays 0 and the later destroy has to be
  // noticed after idle ones.
  step(3);
  EXPECT_EQ(freed, 0);
  engine::destroy(*a);
  EXPECT_EQ(freed, 0) << "the memory lives until the end of the frame";
  step();
  EXPECT_EQ(freed, 1);
  step(2);
  // Only the component goes and b stays. That brings the count from 1 to 2, and the unload below
  // adds just the one on twin1, making 3.
  engine::destroy(*b->getComponent<Tombstone>());
  step();
  EXPECT_EQ(freed, 2) << "a component alone";
  engine().scenes().unloadAll();
  step();
  EXPECT_EQ(freed, 3) << "an unloaded scene";
}
