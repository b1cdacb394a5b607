/*
 * Collects the gaps between successive buffer swaps and sorts a copy of them on request to read
 * off three percentiles.
 */
#include "desktop/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace desktop {

void FrameTimes::noteSwap(double seconds) {
  if (lastSwap_) intervals_.push_back(seconds - *lastSwap_);
  lastSwap_ = seconds;
}

// Dropping the last swap as well keeps a pause from being counted as one long interval.
void FrameTimes::clear() {
  lastSwap_.reset();
  intervals_.clear();
}

std::optional<FrameTimes::Summary> FrameTimes::summary() const {
  if (intervals_.empty()) return std::nullopt;
  std::vector<double> sorted = intervals_;
  std::sort(sorted.begin(), sorted.end());
  // The smallest interval at least p of all intervals are no longer than.
  auto percentile = [&sorted](double p) {
    // Of 10 intervals, p = 0.95 gives 9.5, rounded up to rank 10, index 9.
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
  };
  return Summary{percentile(0.50), percentile(0.95), percentile(0.99), sorted.size()};
}

}  // namespace desktop
