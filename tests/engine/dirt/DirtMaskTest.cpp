/*
 * Sprays or stamps dirt masks and checks where they come clean, that results repeat for a seed,
 * and which region is reported as changed. Scene tests drive a particle jet against a thin panel,
 * while plain tests call stamp directly on a mask. Stamps wait in the mask until something reads
 * it, so where a test reads decides whether strokes are applied singly or together.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/dirt/DirtBrush.h"
#include "engine/dirt/DirtMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ParticleSystem.h"
#include "tests/support/SceneTest.h"

using engine::DirtMask;

namespace {

// A panel 2 m wide, 1 m tall and only 0.1 m deep (thinner than the brush), centred at (0, 1, 4) with its
// near face (-z) towards a jet at (0, 1, 0) that sprays straight along +z.
constexpr glm::vec3 kNear{0.0f, 0.0f, -1.0f};
// Like kNear, an outward normal given to dirtAt with a point; on a panel this thin, the normal
// tells the two sides apart.
constexpr glm::vec3 kFar{0.0f, 0.0f, 1.0f};
// Twice the panel's 0.1 m depth, so a brush that ignored facing would reach through to the far
// side.
constexpr float kRadius = 0.2f;

// The collider and the mask get the same centre and size, so contacts on the collider lie on the
// mask's surface. The returned pointer belongs to the scene's panel and must not be used once that
// scene is gone.
DirtMask* buildPanelAndJet(engine::Scene& s, uint64_t seed, float spread) {
  engine::GameObject& panel = s.createObject("Panel");
  panel.transform().setPosition({0.0f, 1.0f, 4.0f});
  panel.addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 0.1f));
  auto& mask = panel.addComponent<DirtMask>(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 0.1f));

  engine::GameObject& jet = s.createObject("Jet");
  jet.setTag("MAT");
  jet.transform().setPosition({0.0f, 1.0f, 0.0f});
  engine::ParticleSettings water;
  water.emissionRate = 240.0f;
  // At this speed a drop needs about 0.33 s for the 3.95 m to the near face, so a run must last
  // longer than that to wash anything.
  water.startSpeed = 12.0f;
  water.spread = spread;
  // Without gravity the jet stays level and strikes around the panel's local (0, 0, -0.05).
  water.gravity = glm::vec3(0.0f);
  water.seed = seed;
  jet.addComponent<engine::ParticleSystem>(water);
  jet.addComponent<engine::DirtBrush>(kRadius);
  return &mask;
}

std::vector<DirtMask::Texel> sprayedMask(testing_support::SceneTest& test, uint64_t seed) {
  // A fresh engine, as a new run of the game: its clock starts again (the wet marks are times).
  test.restart();
  DirtMask* mask = nullptr;
  test.open([&](engine::Scene& s) { mask = buildPanelAndJet(s, seed, 6.0f); });
  test.stepSeconds(1.0);
  // Returned by value, so the result stays usable after a later call restarts the engine.
  return mask->texels();
}

bool same(const std::vector<DirtMask::Texel>& a, const std::vector<DirtMask::Texel>& b) {
  // Sizes are compared first, so memcmp never reads past the shorter vector. Comparing bytes asks
  // for identical floats, with no tolerance.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(DirtMask::Texel)) == 0;
}

class DirtMaskStamping : public testing_support::SceneTest {};

}  // namespace

TEST_F(DirtMaskStamping, JetHeldOnOneSpotClearsAroundItAndLeavesTheRestDirty) {
  DirtMask* mask = nullptr;
  open([&](engine::Scene& s) { mask = buildPanelAndJet(s, 1, 1.0f); });
  stepSeconds(2.0);

  // Points are relative to the mask's box, not the world: half of the 0.1 m depth, on the -z side.
  const float nearZ = -0.05f;
  EXPECT_LT(mask->dirtAt({0.0f, 0.0f, nearZ}, kNear), 0.05f) << "where the jet strikes";
  EXPECT_LT(mask->dirtAt({0.12f, 0.0f, nearZ}, kNear), 0.6f) << "inside the brush";
  EXPECT_EQ(mask->dirtAt({0.8f, 0.0f, nearZ}, kNear), 1.0f) << "far along the same face";
  EXPECT_EQ(mask->dirtAt({0.0f, 0.4f, nearZ}, kNear), 1.0f) << "near the top edge of the same face";
  EXPECT_EQ(mask->dirtAt({0.0f, 0.0f, 0.05f}, kFar), 1.0f) << "the far side, although the panel is thinner than the brush";
  EXPECT_GT(mask->cleared(), 0.0f);
  // A full disc of the 0.2 m brush is about 0.126 of the box's 4.6 square metres, or 2.7 percent,
  // so 5 percent leaves room for scatter but not for a second cleaned face.
  EXPECT_LT(mask->cleared(), 0.05f);
}

TEST(DirtMask, OneStrokeOfManyContactsEqualsStampingThemOneByOne) {
  // The last contact sits 5 cm below the top edge, so its brush runs over onto the top face.
  const std::vector<glm::vec3> points{{0.0f, 0.0f, -0.5f}, {0.05f, 0.02f, -0.5f}, {-0.3f, 0.1f, -0.5f},
                                      {0.4f, 0.45f, -0.5f}};
  DirtMask one(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 1.0f)), all(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 1.0f));
  DirtMask::Stroke stroke;
  stroke.radius = kRadius;
  stroke.strength = 0.3f;
  // Reading after each stamp makes the mask apply it before the next one.
  for (const glm::vec3& p : points) {
    one.stamp(std::span(&p, 1), stroke);
    ASSERT_GT(one.version(), 0u);
  }
  all.stamp(points, stroke);

  ASSERT_EQ(one.texels().size(), all.texels().size());
  for (std::size_t i = 0; i < one.texels().size(); ++i) {
    ASSERT_NEAR(one.texels()[i].dirt, all.texels()[i].dirt, 1e-3f) << "texel " << i;
  }
  // Each contact leaves a share of the dirt it finds: at full strength 0.3 the first leaves 0.7,
  // and the second, slightly off centre, leaves a little more than 0.7 of that. The tolerance
  // covers this fall-off.
  EXPECT_NEAR(one.dirtAt({0.0f, 0.0f, -0.5f}, kNear), 0.7f * 0.7f, 0.08f) << "two contacts 5 cm apart";
  // This point is about 0.07 m from the last contact, well within the 0.2 m radius.
  EXPECT_LT(all.dirtAt({0.4f, 0.5f, -0.45f}, {0.0f, 1.0f, 0.0f}), 1.0f) << "over the edge onto the top face";
  EXPECT_EQ(all.dirtAt({0.4f, -0.5f, -0.45f}, {0.0f, -1.0f, 0.0f}), 1.0f) << "the bottom face is out of reach";
}

TEST(DirtMask, StrokesOfDifferentBrushesLeftUnreadApplyEachWithItsOwnBrush) {
  const glm::vec3 p{0.0f, 0.0f, -0.5f};
  DirtMask::Stroke wide, narrow;
  wide.radius = 0.4f;
  narrow.radius = 0.1f;
  narrow.strength = 0.5f;
  DirtMask looked(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 1.0f)), unread(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 1.0f));
  looked.stamp(std::span(&p, 1), wide);
  (void)looked.texels();
  looked.stamp(std::span(&p, 1), narrow);
  // Nothing reads this mask between the two stamps, so both strokes are pending together when
  // texels() is first called.
  unread.stamp(std::span(&p, 1), wide);
  unread.stamp(std::span(&p, 1), narrow);
  ASSERT_EQ(looked.texels().size(), unread.texels().size());
  for (std::size_t i = 0; i < looked.texels().size(); ++i) {
    ASSERT_EQ(looked.texels()[i].dirt, unread.texels()[i].dirt) << "texel " << i;
  }
  // One step for each applied stroke: the read in between applied the wide one, the later read the
  // narrow one.
  EXPECT_EQ(looked.version(), 2u);
}

TEST_F(DirtMaskStamping, SameSeedGivesTheSameMasks) {
  const auto first = sprayedMask(*this, 5);
  const auto again = sprayedMask(*this, 5);
  const auto other = sprayedMask(*this, 6);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(same(first, again));
  // A different seed scatters the drops differently: the comparison above can tell masks apart.
  EXPECT_FALSE(same(first, other));
}

TEST(DirtMask, ReportsOnlyTheRegionStampedSinceTheLastLook) {
  DirtMask mask(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 1.0f));
  EXPECT_TRUE(mask.takeChanged().empty());
  // The middle of the -z face is 0.5 m from the nearest other face, beyond the 0.2 m brush, so
  // only face 5 can change.
  const glm::vec3 p{0.0f, 0.0f, -0.5f};
  DirtMask::Stroke stroke;
  stroke.radius = kRadius;
  mask.stamp(std::span(&p, 1), stroke);
  const DirtMask::Changes c = mask.takeChanged();
  // Only the -z face, a few texels around its middle.
  for (int f = 0; f < DirtMask::kFaces; ++f) EXPECT_EQ(c.faces[f].empty(), f != 5) << "face " << f;
  const DirtMask::Rect& r = c.faces[5];
  const engine::MaskGrid::Face& face = mask.grid().faces[5];
  // The brush spans 0.4 m, a fifth of the face's 2 m side and two fifths of its 1 m side, so it
  // stays under half the columns whichever way they run.
  EXPECT_LT(r.x1 - r.x0, face.nu / 2);
  EXPECT_LT(r.x0, face.nu / 2);
  // x1 is exclusive, so together with the check on x0 this puts the middle column inside the
  // region.
  EXPECT_GT(r.x1, face.nu / 2);
  EXPECT_TRUE(mask.takeChanged().empty()) << "taken once";
}
