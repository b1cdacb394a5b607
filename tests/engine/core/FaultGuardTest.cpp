/*
 * Makes scripts, routines and posted callbacks throw, and checks that the engine catches each
 * exception, logs it with its origin and carries on with the rest of the frame. A second script
 * that never throws serves as the measure of what must keep running. Further tests cover how a
 * repeating fault is thinned out in the log, and how bad operation calls become logged errors
 * instead of exceptions.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "tests/support/SceneTest.h"

using engine::Scene;

namespace {

// Throws from whichever hooks are asked to.
class Faulty : public engine::Script {
 public:
  bool throwStart = false, throwUpdate = false, throwLate = false;
  int updates = 0;
  void Start() override {
    if (throwStart) throw std::out_of_range("start table");
  }
  void Update() override {
    // Counted before the throw, so `updates` tells how often the engine entered Update, even when
    // every call fails.
    ++updates;
    if (throwUpdate) throw std::out_of_range("update table");
  }
  void LateUpdate() override {
    if (throwLate) throw std::runtime_error("late");
  }
  engine::Routine failing() {
    // Suspending first makes the throw happen when the engine resumes the routine during a step,
    // not inside the startRoutine() call.
    co_await engine::NextFrame();
    throw std::out_of_range("routine table");
  }
};

class Healthy : public engine::Script {
 public:
  int updates = 0, lates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lates; }
};

class FaultGuard : public testing_support::SceneTest {};

}  // namespace

TEST_F(FaultGuard, FaultsAbandonOnlyTheirStep) {
  Faulty* faulty = nullptr;
  Healthy* healthy = nullptr;
  open([&](Scene& s) {
    faulty = &s.createObject("faulty").addComponent<Faulty>();
    // Set in the builder so that the flags are already up when Start runs.
    faulty->throwStart = faulty->throwUpdate = faulty->throwLate = true;
    healthy = &s.createObject("healthy").addComponent<Healthy>();
  });
  faulty->startRoutine(faulty->failing());
  bool posted = false;
  // The throwing callback is queued ahead of the good one, so `posted` turns true only if the
  // queue goes on past a fault.
  engine().mainThread().post([] { throw std::runtime_error("posted fault"); }, "worker");
  engine().mainThread().post([&] { posted = true; }, "worker");
  step(3);
  EXPECT_EQ(healthy->updates, 3);
  EXPECT_EQ(healthy->lates, 3);
  EXPECT_EQ(faulty->updates, 3) << "a script whose Start threw still updates";
  EXPECT_TRUE(posted);
  for (const char* text : {"Start of 'faulty': start table", "Update of 'faulty': update table",
                           "routine of 'faulty': routine table", "main-thread callback of 'worker': posted fault"}) {
    EXPECT_TRUE(log().contains(text)) << text;
  }
}

TEST_F(FaultGuard, RepeatedFaultIsCountedNotFlooded) {
  Faulty* faulty = nullptr;
  open([&](Scene& s) {
    faulty = &s.createObject("faulty").addComponent<Faulty>();
    faulty->throwUpdate = true;
  });
  // Drops what opening the scene logged, leaving only lines from the steps below.
  log().clearRecent();
  step(1000);
  // The counter's key joins the hook, the object's name and the exception text with bars. All 1000
  // faults are counted, although few are printed.
  EXPECT_EQ(log().faultCount("Update|faulty|update table"), 1000u);
  std::size_t lines = 0;
  for (const auto& line : log().recent()) lines += line.find("update table") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 4u) << "logged at the 1st, 10th, 100th and 1000th time";
}

TEST_F(FaultGuard, UnknownOperationAndWrongArgumentAreLoggedErrors) {
  struct Ops : engine::Script {
    int got = -1;
    void set(int v) { got = v; }
    Ops() { defineOperation("set", &Ops::set); }
  };
  Ops* ops = nullptr;
  open([&](Scene& s) { ops = &s.createObject("ops").addComponent<Ops>(); });
  EXPECT_TRUE(ops->callOperation("set", 3));
  EXPECT_EQ(ops->got, 3);
  // The argument type is checked before the method is called, so `got` is still 3 afterwards.
  EXPECT_FALSE(ops->callOperation("set", std::string("three")));
  EXPECT_FALSE(ops->callOperation("missing"));
  EXPECT_EQ(ops->got, 3);
  EXPECT_TRUE(log().contains("expects int, got string"));
  EXPECT_TRUE(log().contains("no operation named 'missing'"));
}
