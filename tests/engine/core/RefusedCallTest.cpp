/*
 * Pairs calls the engine must refuse with a nearby form it accepts, and checks both the returned
 * value and the error lines logged. The fixture builds a small scene, and a table supplies each
 * pair as functions taking that fixture. Two parameterised tests walk the table, one for the bad
 * calls and one for the good. Calls that matter only in the middle of a frame are handed to a
 * script in the scene, which runs them from its Update.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "engine/log/Log.h"
#include "tests/support/SceneTest.h"

using engine::GameObject;
using engine::Scene;

namespace {

struct Bumper : engine::Script {
  int bumps = 0;
  // Run inside the next frame's Update, then cleared.
  std::function<void()> duringUpdate;
  // The name given here is the one callOperation() and invoke() look up, and the one listed in the
  // error for an unknown operation.
  Bumper() { defineOperation("bump", &Bumper::bump); }
  void bump() { ++bumps; }
  void Update() override {
    if (!duringUpdate) return;
    duringUpdate();
    // Cleared only after the call returns, since a std::function must not be emptied while it is
    // running. Later frames then find nothing to do.
    duringUpdate = nullptr;
  }
};

class RefusedCalls : public testing_support::SceneTest {
 public:
  void SetUp() override {
    // Yard is the only entry in the build list, so 0 is the only valid index and the errors say
    // "use 0 to 0". The builder runs each time the scene is opened, pointing the fixture's members
    // at the new objects.
    engine().scenes().addToBuildList("Yard", [this](Scene& s) {
      parent = &s.createObject("Parent");
      child = &s.createObject("Child", parent);
      other = &s.createObject("Other");
      bumper = &other->addComponent<Bumper>();
    });
    engine().scenes().openNow(0);
    step();
  }
  // Runs `call` inside a frame, as a script's Update would, and returns what it returned.
  bool inFrame(const std::function<bool()>& call) {
    bool result = false;
    // `result` can be captured by reference because step() runs the callback before this function
    // returns. If Update never ran, the result would stay false, just like a refusal; the check
    // for an error line tells the two apart.
    bumper->duringUpdate = [&result, call] { result = call(); };
    step();
    return result;
  }
  std::vector<std::string> errorLines() {
    std::vector<std::string> out;
    for (const std::string& line : log().recent()) {
      // rfind with position 0 matches only at the start of the line, so a message that merely
      // mentions "error:" further on is not counted.
      if (line.rfind("error:", 0) == 0) out.push_back(line);
    }
    return out;
  }

  // Not owned: the scene holds these objects, and the pointers are null until SetUp has opened it.
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  GameObject* other = nullptr;
  Bumper* bumper = nullptr;
};

// The functions take the fixture as an argument because the table is built before any fixture
// exists. `name` becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct RefusedCase {
  const char* name;
  // The call the engine cannot honour, and the same intent asked for in a way it can.
  std::function<bool(RefusedCalls&)> bad;
  std::function<bool(RefusedCalls&)> good;
  // Part of the one error line the bad call logs.
  const char* logged;
};

// Adds the table row to the fixture, while plain tests can go on using RefusedCalls without a
// parameter.
class RefusedCall : public RefusedCalls, public testing::WithParamInterface<RefusedCase> {};

const RefusedCase kCases[] = {
    {"SetParentMakingACycle",
     [](RefusedCalls& t) { return t.parent->setParent(t.child); },
     [](RefusedCalls& t) { return t.other->setParent(t.child); },
     "setParent refused: 'Child' is 'Parent' or below it"},
    {"SetParentToItself",
     [](RefusedCalls& t) { return t.other->setParent(t.other); },
     [](RefusedCalls& t) { return t.other->setParent(nullptr); },
     "setParent refused: 'Other' is 'Other' or below it"},
    {"ImmediateOpenInsideAFrame",
     [](RefusedCalls& t) {
       // openNow() returns a scene pointer, so comparing it with null gives the true or false that
       // the table expects.
       return t.inFrame([&t] { return t.engine().scenes().openNow(0) != nullptr; });
     },
     [](RefusedCalls& t) { return t.inFrame([&t] { return t.engine().scenes().load(0); }); },
     "cannot open scene 'Yard' at once during a frame; use load() or loadAsync()"},
    {"ImmediateOpenOfABuilderInsideAFrame",
     [](RefusedCalls& t) {
       // The same builder is accepted in the good call, which differs only in running between
       // frames.
       return t.inFrame([&t] {
         return t.engine().scenes().openNow("Bare", [](Scene&) {}) != nullptr;
       });
     },
     [](RefusedCalls& t) { return t.engine().scenes().openNow("Bare", [](Scene&) {}) != nullptr; },
     "cannot open scene 'Bare' at once during a frame"},
    {"LoadOfASceneIndexOutOfRange",
     [](RefusedCalls& t) { return t.engine().scenes().load(5); },
     [](RefusedCalls& t) { return t.engine().scenes().load(0); },
     "cannot load scene 5: not in the build list (use 0 to 0)"},
    {"AsyncLoadOfANegativeSceneIndex",
     [](RefusedCalls& t) { return t.engine().scenes().loadAsync(-1) != nullptr; },
     [](RefusedCalls& t) { return t.engine().scenes().loadAsync(0) != nullptr; },
     "cannot load scene -1 asynchronously: not in the build list (use 0 to 0)"},
    {"OpenOfASceneIndexOutOfRange",
     [](RefusedCalls& t) { return t.engine().scenes().openNow(1) != nullptr; },
     [](RefusedCalls& t) { return t.engine().scenes().openNow(0) != nullptr; },
     "cannot open scene 1: not in the build list (use 0 to 0)"},
    {"CallOfAnUnknownOperation",
     [](RefusedCalls& t) { return t.bumper->callOperation("bmup"); },
     [](RefusedCalls& t) { return t.bumper->callOperation("bump"); },
     "'Other' has no operation named 'bmup'; its operations are: bump"},
    {"InvokeOfAnUnknownOperation",
     [](RefusedCalls& t) { return t.bumper->invoke("bmup", 0.5); },
     [](RefusedCalls& t) { return t.bumper->invoke("bump", 0.5); },
     "'Other' has no operation named 'bmup'; its operations are: bump"},
    {"SecondDestroyOfAnObject",
     [](RefusedCalls& t) {
       // The first destroy is expected to work, and its result is ignored; only the second one's
       // is returned. No step comes between them, so `child` can still be reached for the second
       // call.
       engine::destroy(*t.child);
       return engine::destroy(*t.child);
     },
     [](RefusedCalls& t) { return engine::destroy(*t.child); },
     "destroy refused: 'Child' is already destroyed"},
    {"SecondDestroyOfAComponent",
     [](RefusedCalls& t) {
       // A component has no name of its own, so the error names the object it sits on.
       engine::destroy(*t.bumper);
       return engine::destroy(*t.bumper);
     },
     [](RefusedCalls& t) { return engine::destroy(*t.bumper); },
     "destroy refused: a component of 'Other' is already destroyed"},
};

}  // namespace

TEST_P(RefusedCall, IsRefusedWithOneErrorLineSayingWhatToDoInstead) {
  // Discards whatever SetUp logged, so the count covers this call alone.
  log().clearRecent();
  EXPECT_FALSE(GetParam().bad(*this));
  const std::vector<std::string> errors = errorLines();
  // Exactly one line: none would hide the refusal, and two would report it twice. It must also
  // stop the test here, because errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_NE(errors[0].find(GetParam().logged), std::string::npos) << errors[0];
}

// Each row gets a fresh fixture, so the bad call of the same row has left no trace here.
TEST_P(RefusedCall, TheGoodCallLogsNothing) {
  log().clearRecent();
  EXPECT_TRUE(GetParam().good(*this));
  EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST_F(RefusedCalls, ARefusedCycleLeavesTheTreeAsItWas) {
  // Parent already holds Child, so accepting this would close a loop. The checks below look at
  // both ends of the link, to show that nothing was detached before the refusal.
  EXPECT_FALSE(parent->setParent(child));
  EXPECT_EQ(parent->parent(), nullptr);
  EXPECT_EQ(child->parent(), parent);
  ASSERT_EQ(parent->childCount(), 1u);
}

// Names each test after its row instead of its index, so a failure points straight to the case.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedCall, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });
