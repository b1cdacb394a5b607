/*
 * Exercises coroutine routines started by a script in a running engine: which clock a wait
 * follows, in which frame a routine resumes and what ends it. Host's routines push the unscaled
 * time at each step, so the number of stamps tells how far a routine got. startRoutine runs the
 * body at once up to its first suspension, and later steps of the engine carry it on, which is why
 * the expected counts are one higher than the frames stepped. The last test covers delayed
 * invokes, which outlive a deactivation that would end a routine.
 */
#include <stdexcept>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "tests/support/SceneTest.h"

using engine::Routine;
using engine::Scene;

namespace {

class Host : public engine::Script {
 public:
  std::vector<double> stamps;  // unscaled time at each step of the routine

  // One stamp means the wait is still on, two mean it is over. The stamps use unscaled time
  // although the wait runs on game time, so a slowed game shows up as a longer gap.
  Routine waitGame(double seconds) {
    stamps.push_back(time().unscaledTime());
    co_await engine::WaitForSeconds(seconds);
    stamps.push_back(time().unscaledTime());
  }
  Routine waitReal(double seconds) {
    stamps.push_back(time().unscaledTime());
    co_await engine::WaitRealtime(seconds);
    stamps.push_back(time().unscaledTime());
  }
  // Has no end of its own, so its stamps stop growing only when something stops the routine from
  // outside.
  Routine ticking() {
    for (;;) {
      stamps.push_back(time().unscaledTime());
      co_await engine::NextFrame();
    }
  }
};

class Routines : public testing_support::SceneTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    open([this](Scene& s) { host = &s.createObject("host").addComponent<Host>(); });
  }
};

struct ScaleCase {
  const char* name;
  bool realTime;
  float scale;
  double expectedSeconds;  // real seconds the wait of 1 s lasts; < 0 = never within the test
};

class RoutineClocks : public Routines, public testing::WithParamInterface<ScaleCase> {};

// One second of game time at scale 0.01 lasts 1 / 0.01 = 100 real seconds, and at scale 0 it does
// not pass at all. The real-time rows stay at 1 s whatever the scale.
const ScaleCase kScaleCases[] = {
    {"GameTimeAtFullSpeed", false, 1.0f, 1.0},  {"GameTimeAtAHundredth", false, 0.01f, 100.0},
    {"GameTimeStopped", false, 0.0f, -1.0},     {"RealTimeAtFullSpeed", true, 1.0f, 1.0},
    {"RealTimeAtAHundredth", true, 0.01f, 1.0}, {"RealTimeWithGameTimeStopped", true, 0.0f, 1.0},
};

}  // namespace

TEST_P(RoutineClocks, AWaitFollowsItsClock) {
  const ScaleCase& c = GetParam();
  engine().time().setTimeScale(c.scale);
  host->startRoutine(c.realTime ? host->waitReal(1.0) : host->waitGame(1.0));
  ASSERT_EQ(host->stamps.size(), 1u) << "runs synchronously to its first suspension";
  const double start = host->stamps[0];
  // A wait that must not end gets 200 s, twice the longest finite case. The others get 0.1 s more
  // than expected, so the resuming frame falls inside the run.
  stepSeconds(c.expectedSeconds < 0 ? 200.0 : c.expectedSeconds + 0.1);
  if (c.expectedSeconds < 0) {
    EXPECT_EQ(host->stamps.size(), 1u);
    return;
  }
  ASSERT_EQ(host->stamps.size(), 2u);
  // A wait ends on a whole frame, so the gap is not exact. The allowance is 0.026 s for a wait of
  // 1 s and 0.125 s for one of 100 s.
  EXPECT_NEAR(host->stamps[1] - start, c.expectedSeconds, c.expectedSeconds * 0.001 + 1.5 / 60.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineClocks, testing::ValuesIn(kScaleCases),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST_F(Routines, WaitUntilAlreadyTrueDoesNotSuspend) {
  bool flag = true;
  int reached = 0;
  // A coroutine lambda reaches its captures through the closure object, so the closure is kept in
  // a named local that is still there when later steps resume the body.
  auto body = [&]() -> Routine {
    co_await engine::WaitUntil([&] { return flag; });
    ++reached;
    // Makes the second wait start out false, so that one does suspend, unlike the first.
    flag = false;
    co_await engine::WaitUntil([&] { return flag; });
    ++reached;
  };
  host->startRoutine(body());
  EXPECT_EQ(reached, 1);
  step(3);
  EXPECT_EQ(reached, 1);
  flag = true;
  step();
  EXPECT_EQ(reached, 2);
}

TEST_F(Routines, NeverResumesInTheFrameItSuspended) {
  host->startRoutine(host->ticking());
  step(3);
  // One stamp from the start and one from each of the three steps. Strictly rising times show that
  // no two of them fell in the same frame.
  ASSERT_EQ(host->stamps.size(), 4u);
  for (std::size_t i = 1; i < host->stamps.size(); ++i) EXPECT_GT(host->stamps[i], host->stamps[i - 1]);
}

namespace {
// Starts a ticking routine from its first Update.
class StartsInUpdate : public Host {
 public:
  void Update() override {
    // Update runs again on later frames, and without the flag each would add another ticking
    // routine and spoil the count.
    if (!started_) {
      started_ = true;
      startRoutine(ticking());
    }
  }

 private:
  bool started_ = false;
};
}  // namespace

TEST_F(Routines, OneStartedInsideUpdateWaitsForTheNextFrame) {
  StartsInUpdate* starter = nullptr;
  open([&](Scene& s) { starter = &s.createObject("starter").addComponent<StartsInUpdate>(); });
  step();
  EXPECT_EQ(starter->stamps.size(), 1u) << "resumed in the frame it was started in";
  step();
  EXPECT_EQ(starter->stamps.size(), 2u);
}

TEST_F(Routines, AFaultingWaitConditionEndsItsRoutineOnce) {
  int checks = 0;
  bool after = false;
  auto body = [&]() -> Routine {
    co_await engine::NextFrame();
    // False at the first look, so the scheduler checks it on later frames; then it faults.
    co_await engine::WaitUntil([&]() -> bool {
      if (++checks == 1) return false;
      throw std::runtime_error("no such level");
    });
    after = true;
  };
  host->startRoutine(body());
  step(10);
  // Ten frames passed but the condition was asked twice: the throw ended the routine, so it is
  // neither checked again nor carried past the wait.
  EXPECT_EQ(checks, 2);
  EXPECT_FALSE(after);
  EXPECT_TRUE(log().contains("no such level"));
}

TEST_F(Routines, StopWithHostObjectNotWithDisabledComponent) {
  host->startRoutine(host->ticking());
  step();
  host->setEnabled(false);
  step(2);
  // One stamp at the start, one from the enabled frame and two from the disabled frames.
  EXPECT_EQ(host->stamps.size(), 4u) << "a disabled script's routines go on";
  host->setEnabled(true);
  host->gameObject().setActive(false);
  step(2);
  EXPECT_EQ(host->stamps.size(), 4u) << "deactivating the object stops them";
  host->gameObject().setActive(true);
  step(2);
  EXPECT_EQ(host->stamps.size(), 4u) << "they do not come back";
  EXPECT_EQ(engine().routines().routineCount(*host), 0u);

  // The object is active again, so a new routine can start; this one is ended by destroying the
  // object instead.
  host->startRoutine(host->ticking());
  engine::destroy(host->gameObject());
  step(2);
  EXPECT_EQ(engine().routines().routineCount(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveHostLogsAndDoesNothing) {
  host->gameObject().setActive(false);
  host->startRoutine(host->ticking());
  // Not even the part before the first suspension has run.
  EXPECT_TRUE(host->stamps.empty());
  EXPECT_TRUE(log().contains("its object is inactive"));
}

TEST_F(Routines, RoutineMayDeactivateItsOwnHost) {
  int after = 0;
  auto body = [&]() -> Routine {
    co_await engine::NextFrame();
    // Stops the routine from within its own body, so the scheduler has to let the running step
    // finish before it ends the routine.
    host->gameObject().setActive(false);
    ++after;  // still runs to the next suspension
    co_await engine::NextFrame();
    ++after;
  };
  host->startRoutine(body());
  step(4);
  EXPECT_EQ(after, 1);
}

TEST_F(Routines, DelayedInvokeSurvivesDeactivationAndEndsOnDestroy) {
  struct Counter : engine::Script {
    int calls = 0;
    void bump() { ++calls; }
    // Ties the name to the member function, which is how invoke finds it from a string.
    Counter() { defineOperation("bump", &Counter::bump); }
  };
  Counter* counter = nullptr;
  open([&](Scene& s) { counter = &s.createObject("counter").addComponent<Counter>(); });
  counter->invoke("bump", 0.5);
  // The same call ends a routine, but the pending invoke must still fire.
  counter->gameObject().setActive(false);
  stepSeconds(0.6);
  EXPECT_EQ(counter->calls, 1);
  counter->invoke("nope", 0.1);  // unknown names are logged, not fatal
  EXPECT_TRUE(log().contains("no operation named 'nope'"));
  counter->invoke("bump", 0.5);
  // Taken before the destroy: the Ref can be asked afterwards whether its object is gone, while
  // the plain pointer must not be followed any more.
  engine::Ref<Counter> ref = counter;
  engine::destroy(counter->gameObject());
  stepSeconds(0.6);
  EXPECT_FALSE(ref);
}
