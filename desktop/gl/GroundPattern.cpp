/*
 * Bakes a repeating brightness picture of the ground. For each texel bakeGroundPattern multiplies
 * a soft checker by a factor from three octaves of tiled noise and packs the product into a byte.
 * It tiles because the checker completes whole waves over kGroundPatternMetres and each octave
 * wraps at its own period.
 */
#include "desktop/gl/GroundPattern.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace desktop {

namespace {

// Lattice cells of the broadest patches across one repeat; the finer octaves double it, so all tile.
constexpr int kCells = 5;

float lattice(int x, int y, int period) {
  // Adding period before the second remainder makes negative cells wrap too: with period 5, -1
  // becomes 4 and 5 becomes 0.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
               static_cast<uint32_t>(period) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Smooth value noise that repeats every `period` cells; u, v in cells.
float tiledNoise(float u, float v, int period) {
  const int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
  float fx = u - static_cast<float>(x), fy = v - static_cast<float>(y);
  fx = fx * fx * (3.0f - 2.0f * fx);
  fy = fy * fy * (3.0f - 2.0f * fy);
  const float a = glm::mix(lattice(x, y, period), lattice(x + 1, y, period), fx);
  const float b = glm::mix(lattice(x, y + 1, period), lattice(x + 1, y + 1, period), fx);
  return glm::mix(a, b, fy);
}

float smoothstep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

std::vector<uint8_t> bakeGroundPattern(int size) {
  std::vector<uint8_t> texels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  const float pi = 3.14159265f;
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) {
      const float s = (static_cast<float>(col) + 0.5f) / static_cast<float>(size);
      const float t = (static_cast<float>(row) + 0.5f) / static_cast<float>(size);
      const float wx = s * kGroundPatternMetres, wz = t * kGroundPatternMetres;
      // Each sine changes sign every 3 m, so the product flips from square to square. Its 6 m wave
      // fits 8 times into 48 m, and the pattern tiles only while that stays a whole number.
      const float checker = smoothstep(-0.2f, 0.2f, std::sin(wx * pi / 3.0f) * std::sin(wz * pi / 3.0f));
      const float u = s * kCells, v = t * kCells;
      const float patches = 0.55f * tiledNoise(u, v, kCells) + 0.3f * tiledNoise(u * 2.0f, v * 2.0f, kCells * 2) +
                            0.15f * tiledNoise(u * 4.0f, v * 4.0f, kCells * 4);
      const float factor = glm::mix(0.965f, 1.035f, checker) * glm::mix(0.92f, 1.05f, patches);
      // The factor runs from 0.965 * 0.92 = 0.888 to 1.035 * 1.05 = 1.087, so the bytes land
      // between about 56 and 183 and the clamp has room to spare.
      const float byte = std::clamp((factor - 0.8f) / 0.4f, 0.0f, 1.0f) * 255.0f;
      texels[static_cast<std::size_t>(row) * static_cast<std::size_t>(size) + static_cast<std::size_t>(col)] =
          static_cast<uint8_t>(std::lround(byte));
    }
  }
  return texels;
}

}  // namespace desktop
