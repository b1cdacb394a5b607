// What one brush stroke does to a mask, texel by texel: the face it lands on, how it fades past an edge,
// what it reports as changed, how long it leaves the texel wet and what it counts as cleared.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "engine/dirt/DirtBrush.h"
#include "engine/dirt/DirtMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ParticleSystem.h"
#include "tests/support/SceneTest.h"

using engine::DirtMask;

namespace {

DirtMask::Stroke brush(float radius, float strength = 0.05f, double now = 0.0, float drySeconds = 4.0f) {
  DirtMask::Stroke s;
  s.radius = radius;
  s.strength = strength;
  s.now = now;
  s.drySeconds = drySeconds;
  return s;
}

void stampAt(DirtMask& mask, glm::vec3 point, const DirtMask::Stroke& stroke, int times = 1) {
  for (int k = 0; k < times; ++k) mask.stamp(std::span(&point, 1), stroke);
}

// The texel of `face` under a local point.
const DirtMask::Texel& texelAt(const DirtMask& mask, int face, glm::vec3 point) {
  return mask.texels()[static_cast<std::size_t>(mask.grid().texelAt(face, point - mask.center()))];
}

// Water that strikes one side of a part thinner than the brush never cleans the far side, for each of the
// six faces (a face and its opposite differ in the lowest bit of their index).
TEST(DirtMaskStrokes, TheFarSideOfAThinPartStaysDirty) {
  for (int face = 0; face < DirtMask::kFaces; ++face) {
    SCOPED_TRACE(face);
    const int axis = face / 2;
    const float sign = face % 2 == 0 ? 1.0f : -1.0f;
    glm::vec3 size(2.0f);
    size[axis] = 0.05f;
    DirtMask mask(glm::vec3(0.0f), size);
    glm::vec3 onFace(0.0f);
    onFace[axis] = sign * 0.5f * size[axis];
    stampAt(mask, onFace, brush(0.3f, 0.5f), 20);
    EXPECT_LT(texelAt(mask, face, onFace).dirt, 0.1f) << "the struck side is cleaned";
    EXPECT_EQ(texelAt(mask, face ^ 1, -onFace).dirt, 1.0f) << "the far side is untouched";
  }
}

// Past a part's edge the brush goes on softly over the next face: the first texels round the corner are
// no cleaner than the last ones before it, and the fall-off carries on from there.
TEST(DirtMaskStrokes, TheBrushFallsOffPastAnEdge) {
  DirtMask mask(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 1.0f));
  // On the -z face, 0.15 m in from its +x edge.
  const glm::vec3 contact{0.85f, 0.0f, -0.5f};
  stampAt(mask, contact, brush(0.4f, 0.3f), 5);
  const float atEdgeOnStruckFace = texelAt(mask, 5, {0.99f, 0.0f, -0.5f}).dirt;
  const float roundTheCorner = texelAt(mask, 0, {1.0f, 0.0f, -0.49f}).dirt;
  const float furtherRound = texelAt(mask, 0, {1.0f, 0.0f, -0.2f}).dirt;
  EXPECT_LT(atEdgeOnStruckFace, 1.0f);
  EXPECT_GE(roundTheCorner, atEdgeOnStruckFace - 0.02f) << "no clean band past the edge";
  EXPECT_GT(furtherRound, roundTheCorner) << "the clean fades further round";
}

// The renderer uploads only the reported region: every texel that changed since the last look lies in it,
// however many strokes landed and wherever.
TEST(DirtMaskStrokes, TheChangedRegionCoversEveryChangedTexel) {
  DirtMask mask(glm::vec3(0.0f), glm::vec3(3.0f, 1.0f, 1.0f));
  stampAt(mask, {0.0f, 0.0f, -0.5f}, brush(0.2f));
  (void)mask.takeChanged();
  const std::vector<DirtMask::Texel> before = mask.texels();
  // Far right first, then far left, on the same face, then one on the top.
  // Each read between them, so each is stamped on its own and the region grows stroke by stroke.
  stampAt(mask, {1.3f, 0.2f, -0.5f}, brush(0.2f));
  (void)mask.version();
  stampAt(mask, {-1.3f, -0.2f, -0.5f}, brush(0.2f));
  (void)mask.version();
  stampAt(mask, {0.5f, 0.5f, 0.0f}, brush(0.2f));
  const std::vector<DirtMask::Texel> after = mask.texels();
  const DirtMask::Changes changed = mask.takeChanged();
  int outside = 0, seen = 0;
  for (int f = 0; f < DirtMask::kFaces; ++f) {
    const engine::MaskGrid::Face& face = mask.grid().faces[f];
    const DirtMask::Rect& r = changed.faces[f];
    for (int j = 0; j < face.nv; ++j) {
      for (int i = 0; i < face.nu; ++i) {
        const auto k = static_cast<std::size_t>(face.offset + j * face.nu + i);
        if (before[k].dirt == after[k].dirt && before[k].wetUntil == after[k].wetUntil) continue;
        ++seen;
        outside += !(i >= r.x0 && i < r.x1 && j >= r.y0 && j < r.y1);
      }
    }
  }
  EXPECT_GT(seen, 0);
  EXPECT_EQ(outside, 0) << "changed texels the renderer would never upload";
}

// A texel stays wet until the latest drying any stroke gave it: a weaker or quicker-drying stroke later
// (the rim of a brush, another gun) never dries it early.
TEST(DirtMaskStrokes, ALaterWeakerStrokeNeverDriesATexelEarly) {
  DirtMask mask(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 1.0f));
  const glm::vec3 spot{0.0f, 0.0f, -0.5f};
  stampAt(mask, spot, brush(0.2f, 0.2f, 1.0, 4.0f), 10);
  const float soaked = texelAt(mask, 5, spot).wetUntil;
  const float dirtBefore = texelAt(mask, 5, spot).dirt;
  ASSERT_GT(soaked, 4.0f);
  // Its rim, a moment later, drying quickly.
  stampAt(mask, spot + glm::vec3(0.12f, 0.0f, 0.0f), brush(0.2f, 0.05f, 1.5, 0.5f));
  ASSERT_LT(texelAt(mask, 5, spot).dirt, dirtBefore) << "the rim reached the spot";
  EXPECT_EQ(texelAt(mask, 5, spot).wetUntil, soaked);
}

// "cleared" is the share of texels below half their dirt, whatever mix of strokes got them there: a
// stroke too weak to clear a texel does not count it, and a texel is counted once.
TEST(DirtMaskStrokes, ClearedCountsEachTexelBelowHalfOnce) {
  DirtMask mask(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 1.0f));
  const auto belowHalf = [&] {
    int n = 0;
    for (const DirtMask::Texel& t : mask.texels()) n += t.dirt < 0.5f;
    return static_cast<float>(n) / static_cast<float>(mask.texels().size());
  };
  stampAt(mask, {-0.5f, 0.0f, -0.5f}, brush(0.3f, 0.01f), 3);
  EXPECT_EQ(mask.cleared(), belowHalf());
  stampAt(mask, {0.0f, 0.0f, -0.5f}, brush(0.3f, 0.6f), 4);
  EXPECT_GT(mask.cleared(), 0.0f);
  EXPECT_EQ(mask.cleared(), belowHalf());
  stampAt(mask, {0.0f, 0.0f, -0.5f}, brush(0.2f, 0.9f), 6);
  EXPECT_EQ(mask.cleared(), belowHalf());
}

// Strokes kept for the next read are stamped together only when they are of one brush: one that differs
// only in strength still applies with its own.
TEST(DirtMaskStrokes, StrokesThatDifferOnlyInStrengthKeepTheirOwn) {
  const glm::vec3 p{0.0f, 0.0f, -0.5f};
  DirtMask looked(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 1.0f)), unread(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 1.0f));
  for (DirtMask* mask : {&looked, &unread}) {
    stampAt(*mask, p, brush(0.3f, 0.05f));
    if (mask == &looked) (void)mask->texels();
    stampAt(*mask, p, brush(0.3f, 0.6f));
  }
  ASSERT_EQ(looked.texels().size(), unread.texels().size());
  for (std::size_t i = 0; i < looked.texels().size(); ++i) {
    ASSERT_FLOAT_EQ(looked.texels()[i].dirt, unread.texels()[i].dirt) << "texel " << i;
  }
}

// A contact that is no point (a NaN or infinite coordinate, from a particle gone wrong) is stamped
// nowhere and spoils nothing: the mask ends as the real contacts alone leave it.
TEST(DirtMaskStrokes, ContactsThatAreNoPointsAreStampedNowhere) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const std::vector<glm::vec3> real{{0.0f, 0.0f, -0.5f}, {0.3f, 0.1f, -0.5f}};
  std::vector<glm::vec3> mixed{{nan, 0.0f, -0.5f}, real[0], {0.0f, inf, -0.5f}, real[1], {-inf, nan, 0.2f}};
  DirtMask alone(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 1.0f)), withBad(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 1.0f));
  alone.stamp(real, brush(0.3f, 0.5f));
  withBad.stamp(mixed, brush(0.3f, 0.5f));
  ASSERT_EQ(alone.texels().size(), withBad.texels().size());
  for (std::size_t i = 0; i < alone.texels().size(); ++i) {
    ASSERT_EQ(alone.texels()[i].dirt, withBad.texels()[i].dirt) << "texel " << i;
    ASSERT_EQ(alone.texels()[i].wetUntil, withBad.texels()[i].wetUntil) << "texel " << i;
  }
  EXPECT_LT(texelAt(withBad, 5, real[0]).dirt, 1.0f) << "the real contacts still clean";
}

// The jet's brush is sized in world metres, so a part built small and scaled up is cleaned over the same
// area as one built at full size; and a switched-off mask is left as it is.
class DirtMaskStamper : public testing_support::SceneTest {
 protected:
  // A 2 x 1 x 0.1 m panel at z = 4 facing a straight jet, built at `1 / scale` of that and scaled up.
  DirtMask& panel(engine::Scene& s, const std::string& name, float x, float scale) {
    engine::GameObject& o = s.createObject(name);
    o.transform().setPosition({x, 1.0f, 4.0f});
    o.transform().setLocalScale(glm::vec3(scale));
    const glm::vec3 local = glm::vec3(2.0f, 1.0f, 0.1f) / scale;
    o.addComponent<engine::BoxCollider>(glm::vec3(0.0f), local);
    // Texels as fine in the world as the full-size panel's.
    return o.addComponent<DirtMask>(glm::vec3(0.0f), local, DirtMask::kMaxTexelSize / scale);
  }
  void jet(engine::Scene& s, float x) {
    engine::GameObject& o = s.createObject("Jet" + std::to_string(static_cast<int>(x)));
    o.setTag("MAT");
    o.transform().setPosition({x, 1.0f, 0.0f});
    engine::ParticleSettings water;
    water.emissionRate = 240.0f;
    water.startSpeed = 12.0f;
    water.spread = 0.0f;
    water.gravity = glm::vec3(0.0f);
    o.addComponent<engine::ParticleSystem>(water);
    o.addComponent<engine::DirtBrush>(0.2f);
  }
};

TEST_F(DirtMaskStamper, AScaledPartTakesTheBrushInWorldMetresAndADisabledOneNothing) {
  DirtMask *full = nullptr, *scaled = nullptr, *off = nullptr;
  open([&](engine::Scene& s) {
    full = &panel(s, "Full", -6.0f, 1.0f);
    scaled = &panel(s, "Scaled", 0.0f, 4.0f);
    off = &panel(s, "Off", 6.0f, 1.0f);
    off->setEnabled(false);
    for (float x : {-6.0f, 0.0f, 6.0f}) jet(s, x);
  });
  stepSeconds(1.5);
  // Cleaned area of the struck face, in square metres of the world.
  const auto cleanedArea = [](const DirtMask& mask, float scale) {
    const engine::MaskGrid::Face& face = mask.grid().faces[5];
    int n = 0;
    for (int k = 0; k < face.nu * face.nv; ++k) n += mask.texels()[static_cast<std::size_t>(face.offset + k)].dirt < 0.5f;
    return static_cast<float>(n) * face.du * face.dv * scale * scale;
  };
  const float fullArea = cleanedArea(*full, 1.0f);
  ASSERT_GT(fullArea, 0.01f);
  EXPECT_NEAR(cleanedArea(*scaled, 4.0f), fullArea, 0.35f * fullArea);
  EXPECT_TRUE(off->texels().empty() || off->cleared() == 0.0f) << "a disabled mask was stamped";
}

}  // namespace
