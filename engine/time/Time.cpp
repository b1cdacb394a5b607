/*
 * Keeps scaled and unscaled game time, and measures real frame lengths with a clock that does not
 * jump when the system time is changed.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

int64_t steadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void Time::advance(double unscaledDelta) {
  unscaledDelta = std::max(0.0, unscaledDelta);
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(unscaledDelta);
  unscaledDeltaSeconds_ = unscaledDelta;
  unscaledTime_ += unscaledDelta;
  // At scale 0.5 a 0.02 s frame adds 0.01 to time_ and 0.02 to unscaledTime_. The sums stay in
  // double, so float rounding does not build up.
  const double scaled = unscaledDelta * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
}

RealClock::RealClock() : lastNanos_(steadyNanos()) {}

double RealClock::nextDelta() {
  const int64_t now = steadyNanos();
  const double delta = static_cast<double>(now - lastNanos_) * 1e-9;
  // Moved on before the clamp, so time beyond kMaxDelta is dropped and not carried into the next
  // frame.
  lastNanos_ = now;
  return std::clamp(delta, 0.0, kMaxDelta);
}

}  // namespace engine
