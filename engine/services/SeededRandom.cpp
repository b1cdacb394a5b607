#include "engine/services/SeededRandom.h"

namespace engine {

SeededRandom::SeededRandom(uint64_t seed) : engine_(seed) {}

int SeededRandom::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Draws below 2^64 mod span would make the low results a little likelier; draw again instead.
  const uint64_t biased = (0 - span) % span;
  uint64_t draw = engine_();
  while (draw < biased) draw = engine_();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float SeededRandom::value01() {
  // 24 bits fill a float's mantissa exactly, so the result is never rounded up to 1.
  return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

}  // namespace engine
