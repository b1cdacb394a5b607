/*
 * Turns rectangles of mask data held as floats into tightly packed arrays, with the rows of the
 * rectangle joined end to end and the rest of each source row skipped. The half path rounds each
 * value through the bit-level conversion, while the dirt texels stay floats and gain a fourth,
 * zero channel. Both packers replace the output's contents, so one vector can serve call after
 * call.
 */
#include "desktop/gl/TexelPacking.h"

#include <cstring>

namespace desktop {

uint16_t halfOf(float v) {
  uint32_t f = 0;
  std::memcpy(&f, &v, sizeof f);
  const auto sign = static_cast<uint16_t>((f >> 16) & 0x8000u);
  const uint32_t exponent = (f >> 23) & 0xffu;
  uint32_t mantissa = f & 0x7fffffu;
  if (exponent == 0xffu) return static_cast<uint16_t>(sign | 0x7c00u | (mantissa ? 0x200u : 0u));
  // The exponent rebased for halves (bias 15 against 127).
  const int e = static_cast<int>(exponent) - 127 + 15;
  if (e >= 31) return static_cast<uint16_t>(sign | 0x7c00u);
  if (e <= 0) {
    // A subnormal half (or zero): the mantissa with its leading one, shifted down and rounded.
    if (e < -10) return sign;
    mantissa |= 0x800000u;
    // Here e runs from 0 down to -10, so the shift is 14 to 24; 2^-24 gives e = -9, shift 23 and
    // the result 1.
    const int shift = 14 - e;
    const uint32_t half = mantissa >> shift;
    const uint32_t rest = mantissa & ((1u << shift) - 1u);
    const uint32_t midway = 1u << (shift - 1);
    const uint32_t rounded = half + ((rest > midway || (rest == midway && (half & 1u))) ? 1u : 0u);
    return static_cast<uint16_t>(sign | rounded);
  }
  const uint32_t half = (static_cast<uint32_t>(e) << 10) | (mantissa >> 13);
  // 65520 has e = 30 and lies exactly midway above the odd 0x7bff, so it rounds up to 0x7c00,
  // infinity.
  const uint32_t rest = mantissa & 0x1fffu;
  // A carry out of the mantissa steps the exponent, up to infinity, which is what rounding asks.
  const uint32_t rounded = half + ((rest > 0x1000u || (rest == 0x1000u && (half & 1u))) ? 1u : 0u);
  return static_cast<uint16_t>(sign | rounded);
}

void packHalves(const float* faceData, int nu, const engine::MaskGrid::Rect& r, std::vector<uint16_t>& out) {
  out.clear();
  if (r.empty()) return;
  out.reserve(static_cast<std::size_t>(r.x1 - r.x0) * static_cast<std::size_t>(r.y1 - r.y0));
  for (int y = r.y0; y < r.y1; ++y) {
    const float* row = faceData + static_cast<std::ptrdiff_t>(y) * nu;
    for (int x = r.x0; x < r.x1; ++x) out.push_back(halfOf(row[x]));
  }
}

void packTexels(const engine::DirtTexel* faceData, int nu, const engine::MaskGrid::Rect& r, std::vector<float>& out) {
  out.clear();
  if (r.empty()) return;
  out.reserve(static_cast<std::size_t>(r.x1 - r.x0) * static_cast<std::size_t>(r.y1 - r.y0) * 4);
  for (int y = r.y0; y < r.y1; ++y) {
    const engine::DirtTexel* row = faceData + static_cast<std::ptrdiff_t>(y) * nu;
    for (int x = r.x0; x < r.x1; ++x) {
      out.insert(out.end(), {row[x].dirt, row[x].wetUntil, row[x].drySeconds, 0.0f});
    }
  }
}

}  // namespace desktop
