#pragma once

#include "engine/services/WallClock.h"

namespace engine {

// The operating system's clock.
class SystemWallClock : public WallClock {
 public:
  WallTime now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace engine
