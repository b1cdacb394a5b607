// What a mask's front draws clean: the share the game asks for, by area, taken first where the jet struck
// and spreading from there over the box's edges; never giving back what it showed.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/dirt/DirtMask.h"

using engine::DirtMask;
using engine::MaskGrid;

namespace {

// Every texel, with its face's texel area, whether the front draws it clean, and its box-relative centre.
struct Drawn {
  float area;
  bool clean;
  glm::vec3 at;
  int face;
};
std::vector<Drawn> drawn(const DirtMask& mask) {
  const engine::DirtFront& front = mask.front();
  const MaskGrid& g = mask.grid();
  std::vector<Drawn> out;
  for (int f = 0; f < DirtMask::kFaces; ++f) {
    for (int j = 0; j < g.faces[f].nv; ++j) {
      for (int i = 0; i < g.faces[f].nu; ++i) {
        const int t = g.faces[f].offset + j * g.faces[f].nu + i;
        out.push_back({g.texelArea(f), front.order()[t] < front.threshold(), g.texelCentre(f, i, j), f});
      }
    }
  }
  return out;
}

float cleanArea(const std::vector<Drawn>& texels) {
  float a = 0.0f;
  for (const Drawn& d : texels) a += d.clean ? d.area : 0.0f;
  return a;
}

struct BoxCase {
  const char* name;
  glm::vec3 size;
};

class DirtMaskFrontShare : public ::testing::TestWithParam<BoxCase> {};

}  // namespace

TEST_P(DirtMaskFrontShare, DrawnShareFollowsTheAskedShareAndNeverGivesBackWhatItShowed) {
  const glm::vec3 size = GetParam().size;
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    DirtMask mask(glm::vec3(0.0f), size);
    const float area = mask.grid().area();
    float share = 0.0f;
    std::vector<Drawn> before = drawn(mask);
    for (int step = 0; step < 60; ++step) {
      // A few contacts somewhere on the box's surface, some steps none; the share grows unevenly.
      if (unit(random) < 0.7f) {
        std::vector<glm::vec3> points;
        const glm::vec3 aim = (glm::vec3(unit(random), unit(random), unit(random)) - 0.5f) * size;
        for (int k = 0; k < 8; ++k) points.push_back(aim + (glm::vec3(unit(random), unit(random), unit(random)) - 0.5f) * 0.1f);
        DirtMask::Stroke stroke;
        stroke.radius = 0.05f + 0.25f * unit(random);
        stroke.strength = 0.02f + 0.3f * unit(random);
        mask.stamp(points, stroke);
      }
      if (unit(random) < 0.8f) share = std::min(1.0f, share + 0.05f * unit(random) * unit(random) * 4.0f);
      mask.showClean(share);
      const std::vector<Drawn> now = drawn(mask);
      ASSERT_NEAR(cleanArea(now) / area, share, 0.02f) << "seed " << seed << ", step " << step;
      ASSERT_NEAR(mask.front().shown(), cleanArea(now) / area, 1e-4f) << "the reported share is the drawn one";
      for (std::size_t t = 0; t < now.size(); ++t) {
        ASSERT_TRUE(now[t].clean || !before[t].clean) << "texel " << t << " came back dirty at step " << step;
      }
      before = now;
    }
    mask.showClean(1.0f);
    for (const Drawn& d : drawn(mask)) ASSERT_TRUE(d.clean) << "at full progress every texel is clean";
    EXPECT_FLOAT_EQ(mask.front().shown(), 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, DirtMaskFrontShare,
                         ::testing::Values(BoxCase{"BusSide", {0.1f, 0.8f, 3.2f}}, BoxCase{"Cube", {1.0f, 1.0f, 1.0f}},
                                           BoxCase{"Saddle", {0.16f, 0.07f, 0.26f}},
                                           BoxCase{"Tube", {0.09f, 0.09f, 0.72f}}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

TEST(DirtMaskFront, StruckTexelsGoFirstThenTheNearestOnesOverTheBoxsEdges) {
  // A panel 2 m long and 10 cm thick, struck once near the top edge of its -z face, 0.7 m from its -x end.
  DirtMask mask(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 0.1f));
  const glm::vec3 spot{-0.3f, 0.4f, -0.05f};
  DirtMask::Stroke stroke;
  stroke.radius = 0.2f;
  stroke.strength = 0.8f;
  mask.stamp(std::span(&spot, 1), stroke);
  mask.showClean(0.0f);
  const float struck = mask.front().struck();
  ASSERT_GT(struck, 0.0f);
  EXPECT_TRUE(cleanArea(drawn(mask)) == 0.0f) << "nothing is drawn clean at no progress, struck or not";

  mask.showClean(struck + 0.04f);
  EXPECT_FLOAT_EQ(mask.front().struckShown(), 1.0f) << "every struck texel is drawn clean before any other";
  bool overTheTop = false;
  for (const Drawn& d : drawn(mask)) {
    const float away = glm::distance(d.at, spot);
    // The top face right above the spot is nearer over the edge than most of the struck face.
    if (d.face == 2 && d.at.z < 0.0f && away < 0.12f) overTheTop = overTheTop || d.clean;
    if (away > 1.0f) {
      EXPECT_FALSE(d.clean) << "a texel a metre from the spot, face " << d.face;
    }
  }
  EXPECT_TRUE(overTheTop) << "the clean spreads over the edge onto the top face";
}

TEST(DirtMaskFront, TheBestWashedSpotIsDrawnCleanBeforeOneBarelyTouched) {
  // Two spots on the same face, one washed hard and one barely; progress enough for about one of them.
  DirtMask mask(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 0.1f));
  const glm::vec3 hard{-0.6f, 0.0f, -0.05f};
  const glm::vec3 light{0.6f, 0.0f, -0.05f};
  DirtMask::Stroke stroke;
  stroke.radius = 0.15f;
  stroke.strength = 0.9f;
  mask.stamp(std::span(&hard, 1), stroke);
  stroke.strength = 0.1f;
  mask.stamp(std::span(&light, 1), stroke);
  mask.showClean(0.0f);
  const MaskGrid& g = mask.grid();
  float touched = 0.0f;
  for (int f = 0; f < DirtMask::kFaces; ++f) {
    for (int t = g.faces[f].offset; t < g.faces[f].offset + g.faces[f].nu * g.faces[f].nv; ++t) {
      if (mask.texels()[static_cast<std::size_t>(t)].dirt < 1.0f) touched += g.texelArea(f);
    }
  }
  ASSERT_GT(touched, 0.0f);
  mask.showClean(0.5f * touched / g.area());

  float cleanNearHard = 0.0f, cleanNearLight = 0.0f;
  for (const Drawn& d : drawn(mask)) {
    if (!d.clean) continue;
    if (glm::distance(d.at, hard) < 0.1f) cleanNearHard += d.area;
    if (glm::distance(d.at, light) < 0.1f) cleanNearLight += d.area;
  }
  EXPECT_GT(cleanNearHard, 0.0f) << "the spot washed hard is still drawn dirty";
  EXPECT_EQ(cleanNearLight, 0.0f) << "the spot barely touched is drawn clean before the one washed hard";
}
