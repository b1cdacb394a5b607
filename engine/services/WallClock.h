#pragma once

#include <chrono>

namespace engine {

// A moment of local date and time as the wall clock reads it.
using WallTime = std::chrono::system_clock::time_point;

// The device's date and time (cooldowns that run while the game is closed). Main thread only.
class WallClock {
 public:
  virtual ~WallClock() = default;
  // The current moment.
  virtual WallTime now() const = 0;
  // Moves a simulated clock on; the engine calls it every headless frame with the unscaled frame
  // time. A real clock moves on its own and ignores it.
  virtual void advance(std::chrono::duration<double> dt) { (void)dt; }
};

}  // namespace engine
