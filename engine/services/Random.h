#pragma once

namespace engine {

// Uniform random numbers for the game. Main thread only.
class Random {
 public:
  virtual ~Random() = default;
  // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int range(int minInclusive, int maxExclusive) = 0;
  // A uniform float in [0, 1).
  virtual float value01() = 0;
};

}  // namespace engine
