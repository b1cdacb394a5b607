#pragma once

#include <cstdint>

namespace engine {

// Game time and real time of the running frame. Game time advances by unscaled delta x timeScale; real
// (unscaled) time ignores the scale. Waits in game time stand still at timeScale 0.
class Time {
 public:
  // Seconds of game time since start.
  double time() const { return time_; }
  // Seconds of real time since start (what the frame clock measured).
  double unscaledTime() const { return unscaledTime_; }
  // Game-time length of this frame: unscaledDeltaTime * timeScale.
  float deltaTime() const { return deltaTime_; }
  // Real length of this frame. Usually 1/60 headless.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // The same in full precision, for clocks that add frames up over a whole run.
  double unscaledDeltaSeconds() const { return unscaledDeltaSeconds_; }
  // Usually 1; 0 pauses game time. Never negative.
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  // Frames stepped so far; the first frame is 1.
  uint64_t frameCount() const { return frameCount_; }

  // Called by the engine at the start of each frame.
  void advance(double unscaledDelta);

 private:
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double unscaledDeltaSeconds_ = 0.0;
  float timeScale_ = 1.0f;
  uint64_t frameCount_ = 0;
};

// Where frame lengths come from.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Seconds since the previous frame.
  virtual double nextDelta() = 0;
};

// A fixed step, for headless runs and tests. Usually 1/60.
class SimulatedClock : public FrameClock {
 public:
  explicit SimulatedClock(double step = 1.0 / 60.0) : step_(step) {}
  double nextDelta() override { return step_; }
  double step() const { return step_; }

 private:
  double step_;
};

// The machine's steady clock, clamped so a stall (debugger, window drag) never makes one huge frame.
class RealClock : public FrameClock {
 public:
  RealClock();
  double nextDelta() override;

 private:
  static constexpr double kMaxDelta = 0.1;
  int64_t lastNanos_;
};

}  // namespace engine
