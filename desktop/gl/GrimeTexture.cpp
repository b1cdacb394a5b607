/*
 * Bakes a grime picture on the CPU from integer hashes, with no random state, so the result
 * depends only on seed and size. The hash feeds a smoothed lattice noise, which is summed in
 * octaves for patches and grain and shaped into bands for the runs; the round spots are placed
 * straight from the hash. bakeGrime() evaluates all four layers at every texel and stores one per
 * channel.
 */
#include "desktop/gl/GrimeTexture.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

// Unsigned arithmetic wraps by definition, so overflow in these products is intended.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
// Keeps 24 bits, which a float holds exactly, so the result stays in [0, 1) and cannot round up to
// 1.
float unit(uint32_t h) { return static_cast<float>(h & 0xffffffu) / 16777216.0f; }

// Value noise over a lattice of `period` cells across the picture, so it wraps at the edges.
float tiled(float u, float v, int period, uint32_t seed) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  // Smoothstep flattens the slope at the lattice points, so cell borders do not show as creases.
  fx = fx * fx * (3.0f - 2.0f * fx);
  fy = fy * fy * (3.0f - 2.0f * fy);
  auto at = [&](int cx, int cy) {
    // Adding the period before the second modulo handles negative cells: with period 4, cell -1
    // becomes 3 and cell 4 becomes 0.
    const auto wx = static_cast<uint32_t>(((cx % period) + period) % period);
    const auto wy = static_cast<uint32_t>(((cy % period) + period) % period);
    return unit(hash(wx, wy, seed));
  };
  const float a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
  const float b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
  return a + (b - a) * fy;
}

float fbm(float u, float v, int period, uint32_t seed) {
  // The weights add up to 1, keeping the sum in the noise's range, and each doubled period is
  // still a whole number of cells, so every octave wraps.
  return 0.55f * tiled(u, v, period, seed) + 0.3f * tiled(u, v, period * 2, seed + 1) +
         0.15f * tiled(u, v, period * 4, seed + 2);
}

// Distance across a wrapping picture.
float wrapped(float d) { return std::min(std::abs(d), 1.0f - std::abs(d)); }

}  // namespace

std::vector<uint8_t> bakeGrime(int32_t seed, int size) {
  // Smaller sizes, zero and negative included, are raised to 8, so the returned buffer can be
  // larger than the caller asked for.
  size = std::max(size, 8);
  // Unsigned, so the layer offsets added to the seed below wrap instead of overflowing.
  const auto s = static_cast<uint32_t>(seed);
  // Spots: small round drops of a few sizes, scattered.
  struct Spot {
    float u, v, r;
  };
  std::vector<Spot> spots;
  for (uint32_t k = 0; k < 90; ++k) {
    // Radii run from 0.006 to 0.024 of the picture's side, about 0.8 to 3 texels at a size of 128.
    spots.push_back({unit(hash(k, 1, s)), unit(hash(k, 2, s)), 0.006f + 0.018f * unit(hash(k, 3, s))});
  }

  std::vector<uint8_t> out(static_cast<std::size_t>(size) * size * 4);
  const float inv = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) * inv, v = (static_cast<float>(y) + 0.5f) * inv;
      // Broad uneven patches.
      const float blotch = fbm(u, v, 4, s + 11);
      // Runs: narrow bands across, each fading in and out along its length.
      const float band = tiled(u, 0.0f, 24, s + 21);
      const float run = tiled(u * 0.5f, v, 3, s + 23);
      // Only band values above 0.5 show. A band of 0.7 with a run of 0.5 gives 0.5 * 0.7 = 0.35.
      const float streak = std::clamp((band - 0.5f) * 2.5f, 0.0f, 1.0f) * (0.4f + 0.6f * run);
      float spot = 0.0f;
      for (const Spot& d : spots) {
        const float du = wrapped(u - d.u), dv = wrapped(v - d.v);
        const float r = std::sqrt(du * du + dv * dv) / d.r;
        // Overlapping spots keep the stronger value instead of adding up, so the channel stays
        // within 1; halfway out a spot is still 0.75.
        if (r < 1.0f) spot = std::max(spot, 1.0f - r * r);
      }
      const float fine = fbm(u, v, 32, s + 41);
      uint8_t* p = &out[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = static_cast<uint8_t>(std::lround(std::clamp(blotch, 0.0f, 1.0f) * 255.0f));
      p[1] = static_cast<uint8_t>(std::lround(streak * 255.0f));
      p[2] = static_cast<uint8_t>(std::lround(spot * 255.0f));
      p[3] = static_cast<uint8_t>(std::lround(std::clamp(fine, 0.0f, 1.0f) * 255.0f));
    }
  }
  return out;
}

}  // namespace desktop
