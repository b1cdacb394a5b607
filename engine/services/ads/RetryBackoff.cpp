#include "engine/services/ads/RetryBackoff.h"

#include <algorithm>

namespace engine {

double RetryBackoff::next() {
  double delay = first_;
  // Doubling stops once the cap is reached, so a long outage never overflows.
  for (int i = 0; i < failures_ && delay < max_; ++i) delay *= 2.0;
  ++failures_;
  return std::min(delay, max_);
}

}  // namespace engine
