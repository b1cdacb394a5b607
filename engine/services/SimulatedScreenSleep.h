#pragma once

#include "engine/services/ScreenSleep.h"

namespace engine {

// Records the timeout the game asked for.
class SimulatedScreenSleep : public ScreenSleep {
 public:
  void setSleepTimeout(int timeout) override { timeout_ = timeout; }
  int sleepTimeout() const override { return timeout_; }

 private:
  int timeout_ = kSystemSetting;
};

}  // namespace engine
