/*
 * Holds time as a base moment plus a running count of seconds, which now() combines.
 */
#include "engine/services/SimulatedWallClock.h"

namespace engine {

SimulatedWallClock::SimulatedWallClock(WallTime start) : base_(start) {}

WallTime SimulatedWallClock::now() const {
  // Rounds only the result: with nanosecond ticks, ten advances of 0.4 ns read as 4 ns, not 0.
  return base_ + std::chrono::round<WallTime::duration>(std::chrono::duration<double>(secondsSinceBase_));
}

void SimulatedWallClock::set(WallTime t) {
  base_ = t;
  // Otherwise time advanced earlier would be added on top of t.
  secondsSinceBase_ = 0.0;
}

void SimulatedWallClock::advance(std::chrono::duration<double> dt) { secondsSinceBase_ += dt.count(); }

}  // namespace engine
