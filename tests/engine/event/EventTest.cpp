/*
 * Checks the order, fault isolation and list changes of two event kinds. UiEvent listeners run by
 * kind, while Event listeners are tied to a target and a name. Listeners append to a vector, so
 * comparing it after each raise shows who ran and in what order.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "engine/event/Event.h"
#include "engine/event/UiEvent.h"
#include "tests/support/SceneTest.h"

using engine::Scene;

namespace {
class Events : public testing_support::SceneTest {};
// Has no behaviour; it only gives subscriptions an owner that can be destroyed.
struct Target : engine::Script {};
}  // namespace

TEST_F(Events, UiEventRunsSceneListenersBeforeRuntimeOnesAndIsolatesFaults) {
  engine::UiEvent<int> event;
  std::vector<std::string> order;
  event.addListener([&](int v) { order.push_back("runtime " + std::to_string(v)); });
  // Throws ahead of the other scene listener, so "scene 7" in the result proves the fault did not
  // stop the rest.
  event.addSceneListener([&](int) { throw std::runtime_error("scene listener broke"); });
  event.addSceneListener([&](int v) { order.push_back("scene " + std::to_string(v)); });
  event.invoke(7);
  EXPECT_EQ(order, (std::vector<std::string>{"scene 7", "runtime 7"}));
  EXPECT_TRUE(log().contains("scene listener broke"));
}

TEST_F(Events, MulticastSnapshotUnsubscribeAndDeadTargets) {
  Target* a = nullptr;
  Target* b = nullptr;
  open([&](Scene& s) {
    a = &s.createObject("a").addComponent<Target>();
    b = &s.createObject("b").addComponent<Target>();
  });
  engine::Event<> event;
  std::vector<std::string> calls;
  event.subscribe(a, "first", [&] {
    calls.push_back("a.first");
    event.unsubscribe(b, "second");                                     // takes effect next raise
    event.subscribe(a, "late", [&] { calls.push_back("a.late"); });     // likewise
  });
  event.subscribe(b, "second", [&] { calls.push_back("b.second"); });
  // Same target and name as the line above: both are kept, and one unsubscribe removes only the
  // newer.
  event.subscribe(b, "second", [&] { calls.push_back("b.second#2"); });
  event.subscribe(a, "boom", [] { throw std::runtime_error("listener fault"); });
  event.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.first", "b.second", "b.second#2"}));

  calls.clear();
  // Otherwise "first" would run again, removing the remaining "second" and adding another "late".
  event.unsubscribe(a, "first");
  event.raise();
  // The most recent "second" was removed; "late" joined.
  EXPECT_EQ(calls, (std::vector<std::string>{"b.second", "a.late"}));

  calls.clear();
  // No unsubscribe and no frame step follow, so the raise itself must skip the dead target.
  engine::destroy(b->gameObject());
  event.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.late"}));
  // "boom" threw once in each of the three raises, and equal faults are counted under one key.
  EXPECT_EQ(log().faultCount("event listener|boom|listener fault"), 3u);
}
