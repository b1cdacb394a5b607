#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace desktop {

// Frame pacing: the wall time from one buffer swap's return to the next, and its percentiles.
class FrameTimes {
 public:
  struct Summary {
    // Seconds; each the nearest-rank percentile of the intervals.
    double p50 = 0.0, p95 = 0.0, p99 = 0.0;
    std::size_t frames = 0;
  };

  // A swap returned at `seconds` (any steady clock); the first one only starts the count.
  void noteSwap(double seconds);
  // Forgets the intervals; the next swap starts a new count.
  void clear();
  std::size_t intervals() const { return intervals_.size(); }
  // Nothing until a first interval is known.
  std::optional<Summary> summary() const;

 private:
  std::optional<double> lastSwap_;
  std::vector<double> intervals_;
};

}  // namespace desktop
