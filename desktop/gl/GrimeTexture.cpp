/*
 * Bakes four grime layers into one RGBA picture from a seeded integer hash. hash and unit give
 * repeatable numbers, tiled blends them into smooth noise, and fbm sums three octaves of it.
 * bakeGrime first scatters the mud blobs, then visits each texel and packs mud, runs, dust and
 * fine noise into its channels. The different numbers added to the seed keep the noise layers from
 * repeating one another.
 */
#include "desktop/gl/GrimeTexture.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
// Keeps 24 bits, which a float holds exactly, so the result stays below 1.
float unit(uint32_t h) { return static_cast<float>(h & 0xffffffu) / 16777216.0f; }

// Value noise over a lattice of `period` cells across the picture, so it wraps at the edges.
float tiled(float u, float v, int period, uint32_t seed) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  fx = fx * fx * (3.0f - 2.0f * fx);
  fy = fy * fy * (3.0f - 2.0f * fy);
  auto at = [&](int cx, int cy) {
    // Wraps both ways: with period 16, cell 16 becomes 0 and cell -1 becomes 15.
    const auto wx = static_cast<uint32_t>(((cx % period) + period) % period);
    const auto wy = static_cast<uint32_t>(((cy % period) + period) % period);
    return unit(hash(wx, wy, seed));
  };
  const float a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
  const float b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
  return a + (b - a) * fy;
}

float fbm(float u, float v, int period, uint32_t seed) {
  return 0.55f * tiled(u, v, period, seed) + 0.3f * tiled(u, v, period * 2, seed + 1) +
         0.15f * tiled(u, v, period * 4, seed + 2);
}

// Distance across a wrapping picture.
float wrapped(float d) { return std::min(std::abs(d), 1.0f - std::abs(d)); }

struct Blob {
  float u, v, r;
};

}  // namespace

std::vector<uint8_t> bakeGrime(int32_t seed, int size) {
  // A smaller size is raised, so asking for 4 returns 8 * 8 * 4 = 256 bytes.
  size = std::max(size, 8);
  const auto s = static_cast<uint32_t>(seed);
  // Mud: fat splashes with a spray of small drops around each.
  std::vector<Blob> blobs;
  for (uint32_t k = 0; k < 26; ++k) {
    const float u = unit(hash(k, 1, s)), v = unit(hash(k, 2, s));
    const float r = 0.03f + 0.07f * unit(hash(k, 3, s));
    blobs.push_back({u, v, r});
    for (uint32_t d = 0; d < 7; ++d) {
      // k * 16 + d differs for each drop, as d stays below 16; the second hash argument separates
      // angle, reach and size.
      const float angle = 6.2831853f * unit(hash(k * 16 + d, 4, s));
      const float reach = r * (1.3f + 1.8f * unit(hash(k * 16 + d, 5, s)));
      blobs.push_back({u + std::cos(angle) * reach, v + std::sin(angle) * reach, r * (0.12f + 0.2f * unit(hash(k * 16 + d, 6, s)))});
    }
  }
  for (Blob& b : blobs) {
    // Drops can land outside the picture. Taking off the floor moves 1.1 to 0.1, because wrapped()
    // needs both points between 0 and 1.
    b.u -= std::floor(b.u);
    b.v -= std::floor(b.v);
  }

  std::vector<uint8_t> out(static_cast<std::size_t>(size) * size * 4);
  const float inv = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) * inv, v = (static_cast<float>(y) + 0.5f) * inv;
      // Ragged edges: the splash outline wobbles with a noise.
      const float wobble = 0.75f + 0.5f * tiled(u, v, 16, s + 7);
      float mud = 0.0f;
      for (const Blob& b : blobs) {
        const float du = wrapped(u - b.u), dv = wrapped(v - b.v);
        const float d = std::sqrt(du * du + dv * dv) / (b.r * wobble);
        // The cube keeps the middle solid and falls off near the rim: halfway out, d = 0.5 gives
        // 0.875. Overlapping blobs take the larger value, not the sum.
        if (d < 1.0f) mud = std::max(mud, 1.0f - d * d * d);
      }
      mud = std::min(1.0f, mud * (0.7f + 0.6f * fbm(u, v, 8, s + 11)));
      // Runs: narrow bands across, each fading in and out along its length.
      const float band = tiled(u, 0.0f, 24, s + 21);
      const float run = tiled(u * 0.5f, v, 3, s + 23);
      // A band below 0.55 gives no run. With band 0.7 and run 1 the streak is 0.45, stored as 115;
      // with run 0 it is 0.1575, stored as 40.
      const float streak = std::clamp((band - 0.55f) * 3.0f, 0.0f, 1.0f) * (0.35f + 0.65f * run);
      const float dust = 0.45f + 0.55f * fbm(u, v, 6, s + 31);
      const float fine = fbm(u, v, 32, s + 41);
      uint8_t* p = &out[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = static_cast<uint8_t>(std::lround(mud * 255.0f));
      p[1] = static_cast<uint8_t>(std::lround(streak * 255.0f));
      p[2] = static_cast<uint8_t>(std::lround(dust * 255.0f));
      p[3] = static_cast<uint8_t>(std::lround(fine * 255.0f));
    }
  }
  return out;
}

}  // namespace desktop
