#pragma once

namespace engine {

// Delays between retries of a failing load: the first retry waits `first` seconds, each later one twice
// the previous, never more than `max`; a success resets it. Usually 15 s doubling to 5 minutes.
class RetryBackoff {
 public:
  static constexpr double kFirstSeconds = 15.0;
  static constexpr double kMaxSeconds = 300.0;

  explicit RetryBackoff(double first = kFirstSeconds, double max = kMaxSeconds) : first_(first), max_(max) {}

  // The delay before the next retry; the one after it is doubled (capped).
  double next();
  // After a success: the next failure waits `first` again.
  void reset() { failures_ = 0; }
  // Failures since the last reset.
  int failures() const { return failures_; }

 private:
  double first_;
  double max_;
  int failures_ = 0;
};

}  // namespace engine
