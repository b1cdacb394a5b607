#pragma once

#include "engine/services/WallClock.h"

namespace engine {

// A wall clock that moves only when told to: headless runs and tests.
class SimulatedWallClock : public WallClock {
 public:
  explicit SimulatedWallClock(WallTime start);

  WallTime now() const override;
  // Jumps to t (a test's "it is now the next day").
  void set(WallTime t);
  // Moves on by dt; sub-nanosecond steps add up instead of being rounded away one by one.
  void advance(std::chrono::duration<double> dt) override;

 private:
  WallTime base_;
  double secondsSinceBase_ = 0.0;
};

}  // namespace engine
