#pragma once

namespace engine {

// Whether the screen may dim and sleep while the game runs.
class ScreenSleep {
 public:
  // Keep the screen on.
  static constexpr int kNeverSleep = -1;
  // Whatever the device is set to (the value before the game sets one).
  static constexpr int kSystemSetting = -2;

  virtual ~ScreenSleep() = default;
  // Seconds of inactivity before the screen sleeps, or kNeverSleep / kSystemSetting.
  virtual void setSleepTimeout(int timeout) = 0;
  virtual int sleepTimeout() const = 0;
};

}  // namespace engine
