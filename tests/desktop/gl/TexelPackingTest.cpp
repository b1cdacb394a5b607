// Built only with the desktop front end (a build without it has none of this to test).
#ifdef WASHDAY_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "desktop/gl/TexelPacking.h"

namespace {

// The halves the driver would have made from the floats: a wrong rounding moves the dirt front's edge.
TEST(TexelPacking, HalvesRoundToNearestEvenAsTheDriverDoes) {
  struct Case {
    const char* what;
    float value;
    uint16_t half;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // A half keeps 10 fraction bits, so its step just above 1 is 2^-10 and 2^-11 is a tie. 1 + 2^-11
  // lies between 0x3c00 and 0x3c01 and goes to the even 0x3c00; 1 + 3 * 2^-11 lies between 0x3c01
  // and 0x3c02 and goes up. Likewise 65520 is midway between 65504 and 65536, so it overflows.
  const Case cases[] = {
      {"zero", 0.0f, 0x0000},
      {"negative zero", -0.0f, 0x8000},
      {"one", 1.0f, 0x3c00},
      {"minus two and a half", -2.5f, 0xc100},
      {"a tie rounds down to even", 1.0f + std::ldexp(1.0f, -11), 0x3c00},
      {"a tie rounds up to even", 1.0f + 3.0f * std::ldexp(1.0f, -11), 0x3c02},
      {"just above a tie rounds up", 1.0f + std::ldexp(1.0f, -11) + std::ldexp(1.0f, -20), 0x3c01},
      {"the largest half", 65504.0f, 0x7bff},
      {"past the largest rounds to infinity", 65520.0f, 0x7c00},
      {"far past the range", 1e9f, 0x7c00},
      {"infinity", -inf, 0xfc00},
      {"the smallest normal", std::ldexp(1.0f, -14), 0x0400},
      {"a subnormal", std::ldexp(3.0f, -24), 0x0003},
      {"a subnormal rounding up into the normals", std::ldexp(1023.75f, -24), 0x0400},
      {"half the smallest subnormal ties to zero", std::ldexp(1.0f, -25), 0x0000},
      {"above half the smallest subnormal", std::ldexp(1.5f, -25), 0x0001},
      {"far below the range", 1e-12f, 0x0000},
  };
  for (const Case& c : cases) EXPECT_EQ(desktop::halfOf(c.value), c.half) << c.what;
  const uint16_t nan = desktop::halfOf(std::numeric_limits<float>::quiet_NaN());
  // All exponent bits set means infinity or NaN; only a fraction other than zero tells NaN apart.
  EXPECT_EQ(nan & 0x7c00, 0x7c00);
  EXPECT_NE(nan & 0x03ff, 0) << "NaN must not become infinity";
}

// A face 3 texels wide and 2 up; the changed rectangle is its right two columns.
TEST(TexelPacking, PacksOnlyTheRectangleRowByRow) {
  const std::vector<float> order = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
  // The ends are exclusive: columns 1 and 2 of rows 0 and 1, which hold 1, 2, 4 and 5.
  const engine::MaskGrid::Rect right{1, 0, 3, 2};
  // Seven old entries, more than the four needed, show that the output is resized and not appended
  // to.
  std::vector<uint16_t> halves = {9, 9, 9, 9, 9, 9, 9};
  desktop::packHalves(order.data(), 3, right, halves);
  EXPECT_EQ(halves, (std::vector<uint16_t>{desktop::halfOf(1.0f), desktop::halfOf(2.0f), desktop::halfOf(4.0f),
                                           desktop::halfOf(5.0f)}));

  std::vector<engine::DirtTexel> texels(6);
  for (int i = 0; i < 6; ++i) texels[i] = {0.1f * i, 10.0f + i, 1.0f + i};
  std::vector<float> packed;
  // Row 1, columns 1 and 2 are texels 4 and 5. Each takes four floats, the last one 0.
  desktop::packTexels(texels.data(), 3, {1, 1, 3, 2}, packed);
  EXPECT_EQ(packed, (std::vector<float>{0.4f, 14.0f, 5.0f, 0.0f, 0.5f, 15.0f, 6.0f, 0.0f}));

  // Start and end column are both 2, while the vector still holds eight floats from the call
  // before.
  desktop::packTexels(texels.data(), 3, {2, 0, 2, 2}, packed);
  EXPECT_TRUE(packed.empty()) << "an empty rectangle leaves nothing from an earlier upload";
}

}  // namespace

#endif
