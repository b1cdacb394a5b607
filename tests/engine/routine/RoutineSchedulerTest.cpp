#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/routine/RoutineHost.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace {

// The scheduler alone, on a host that is no script: all it may ask of a host is what RoutineHost offers.
class BareHost : public engine::Object, public engine::RoutineHost {
 public:
  bool running = true;
  std::vector<std::string> calls;

  const engine::Object& routineObject() const override { return *this; }
  bool routinesMayRun() const override { return running; }
  const std::string& routineHostName() const override { return name_; }
  void callDueOperation(std::string_view operation, const engine::OpArg&) override { calls.emplace_back(operation); }

 private:
  std::string name_ = "bare host";
};

struct FrameCounter {
  int frames = 0;
  engine::Routine count() {
    for (;;) {
      ++frames;
      co_await engine::NextFrame();
    }
  }
};

class BareScheduler : public testing::Test {
 protected:
  engine::Time time;
  engine::RoutineScheduler scheduler{time};
  void frame() {
    time.advance(0.25);
    scheduler.step();
  }
};

TEST_F(BareScheduler, RunsRoutinesAndInvokesOnAnyHostUntilItStopsRunning) {
  BareHost host;
  FrameCounter counter;
  scheduler.start(host, counter.count());
  scheduler.invokeLater(host, "ring", 0.5, {});
  frame();
  EXPECT_EQ(counter.frames, 2);
  EXPECT_TRUE(host.calls.empty());
  frame();
  EXPECT_EQ(host.calls, std::vector<std::string>{"ring"});
  host.running = false;
  frame();
  EXPECT_EQ(counter.frames, 3) << "a host that stopped running keeps no routine";
  EXPECT_EQ(scheduler.routineCount(host), 0u);
}

// A destroyed host's memory lasts to the end of the frame and its slot is then reused: neither its own
// leftovers nor a newer object in its slot may be taken for it.
TEST_F(BareScheduler, ADestroyedHostsRoutinesAndInvokesEndEvenWhenItsSlotIsReused) {
  auto host = std::make_unique<BareHost>();
  FrameCounter counter;
  scheduler.start(*host, counter.count());
  scheduler.invokeLater(*host, "ring", 0.25, {});
  host->markDestroyed();
  BareHost newcomer;
  ASSERT_EQ(newcomer.objectId().index, host->objectId().index) << "the fixture needs the freed slot reused";
  frame();
  EXPECT_EQ(counter.frames, 1);
  EXPECT_TRUE(host->calls.empty());
  EXPECT_TRUE(newcomer.calls.empty());
  EXPECT_EQ(scheduler.routineCount(), 0u);
  EXPECT_EQ(scheduler.routineCount(newcomer), 0u);
  host.reset();
  frame();
  EXPECT_TRUE(newcomer.calls.empty());
}

}  // namespace
