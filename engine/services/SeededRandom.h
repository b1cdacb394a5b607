#pragma once

#include <cstdint>
#include <random>

#include "engine/services/Random.h"

namespace engine {

// Random numbers from a 64-bit Mersenne Twister: the same seed gives the same sequence on every
// platform (no standard-library distributions, whose output differs between implementations).
class SeededRandom : public Random {
 public:
  explicit SeededRandom(uint64_t seed);

  int range(int minInclusive, int maxExclusive) override;
  float value01() override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
