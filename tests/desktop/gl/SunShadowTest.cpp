// Built only with the desktop front end (a build without it has none of this to test).
#ifdef WASHDAY_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "desktop/gl/SunShadow.h"

namespace {

using desktop::ShadowCasters;

const glm::vec3 kSun = glm::normalize(glm::vec3(-0.45f, -1.0f, 0.35f));
constexpr float kReach = 22.0f;
constexpr int kMapSize = 1024;

// Where a world point lands on the shadow map, in texels.
glm::vec2 texelOf(const glm::mat4& viewProj, glm::vec3 p) {
  const glm::vec4 c = viewProj * glm::vec4(p, 1.0f);
  return (glm::vec2(c) / c.w * 0.5f + 0.5f) * static_cast<float>(kMapSize);
}

TEST(SunShadow, ViewStaysPutForSmallDriftsAndMovesInWholeTexels) {
  const glm::vec3 focus(3.3f, 0.0f, -7.1f);
  const glm::mat4 at = desktop::sunViewProj(focus, kSun, kReach, kMapSize);
  // A camera settling by millimetres leaves the view (and the cached map) exactly as it was.
  EXPECT_EQ(desktop::sunViewProj(focus + glm::vec3(0.004f, 0.0f, -0.003f), kSun, kReach, kMapSize), at);
  const glm::mat4 moved = desktop::sunViewProj(focus + glm::vec3(4.0f, 0.0f, 2.5f), kSun, kReach, kMapSize);
  EXPECT_NE(moved, at);
  // When it does move, a point of the yard shifts by whole texels, so shadow edges do not crawl.
  for (const glm::vec3 p : {glm::vec3(0.0f), glm::vec3(5.5f, 1.2f, -3.0f), glm::vec3(-9.0f, 0.4f, 8.0f)}) {
    const glm::vec2 shift = texelOf(moved, p) - texelOf(at, p);
    EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f);
    EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f);
  }
  // The focus stays within about a metre of where it was asked to be.
  const glm::vec2 centre = texelOf(at, focus);
  EXPECT_LT(glm::length(centre - glm::vec2(kMapSize / 2)), 1.0f / (2.0f * kReach / kMapSize));
}

TEST(SunShadow, FootprintHoldsEveryTexelABoxCanWrite) {
  const glm::vec3 focus(0.0f);
  const glm::mat4 view = desktop::sunViewProj(focus, kSun, kReach, kMapSize);
  const glm::vec3 lo(1.0f, 0.0f, 2.0f), hi(2.5f, 1.8f, 2.6f);
  const desktop::TexelRect rect = desktop::footprint(view, lo, hi, kMapSize);
  ASSERT_FALSE(rect.empty());
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
    const glm::vec2 t = texelOf(view, p);
    EXPECT_TRUE(t.x > rect.x0 && t.x < rect.x1 && t.y > rect.y0 && t.y < rect.y1) << "corner " << corner;
  }
  // A box off the map writes nothing; one across its edge is clipped to it.
  EXPECT_TRUE(desktop::footprint(view, glm::vec3(200.0f), glm::vec3(201.0f), kMapSize).empty());
  const desktop::TexelRect edge = desktop::footprint(view, glm::vec3(-40.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 1.0f), kMapSize);
  EXPECT_FALSE(edge.empty());
  EXPECT_GE(edge.x0, 0);
  EXPECT_GE(edge.y0, 0);
  EXPECT_LE(edge.x1, kMapSize);
  EXPECT_LE(edge.y1, kMapSize);
  // United rectangles hold both; an empty one adds nothing.
  const desktop::TexelRect both = rect.united(edge);
  EXPECT_EQ(both.x0, std::min(rect.x0, edge.x0));
  EXPECT_EQ(both.y1, std::max(rect.y1, edge.y1));
  EXPECT_EQ(desktop::TexelRect{}.united(rect).x1, rect.x1);
}

// Meshes are only identities here.
const int kMeshes[3] = {};
const void* meshA = &kMeshes[0];
const void* meshB = &kMeshes[1];
const glm::mat4 kView = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f);

glm::mat4 at(float x) { return glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.0f, 0.0f)); }

// One frame: the casters given, then whether the still layer had to be drawn again.
bool frame(ShadowCasters& casters, const std::vector<ShadowCasters::Caster>& list, const glm::mat4& view = kView) {
  casters.begin(view);
  for (const auto& c : list) casters.add(c.mesh, c.model);
  casters.end();
  const bool stale = casters.stillStale();
  if (stale) casters.stillDrawn();
  return stale;
}

void settle(ShadowCasters& casters, const std::vector<ShadowCasters::Caster>& list) {
  for (int i = 0; i < ShadowCasters::kSettleFrames; ++i) frame(casters, list);
}

TEST(ShadowCasters, StillCastersJoinTheStillLayerAfterSettling) {
  ShadowCasters casters;
  const std::vector<ShadowCasters::Caster> yard{{meshA, at(0.0f)}, {meshB, at(2.0f)}};
  for (int i = 1; i < ShadowCasters::kSettleFrames; ++i) {
    frame(casters, yard);
    EXPECT_TRUE(casters.still().empty()) << "frame " << i;
    EXPECT_EQ(casters.moving().size(), 2u);
  }
  EXPECT_TRUE(frame(casters, yard)) << "the layer is drawn once they settle";
  EXPECT_EQ(casters.still().size(), 2u);
  EXPECT_TRUE(casters.moving().empty());
  EXPECT_FALSE(frame(casters, yard)) << "and kept while nothing changes";
}

TEST(ShadowCasters, StillLayerIsDrawnAgainOnlyWhenItChanges) {
  const std::vector<ShadowCasters::Caster> yard{{meshA, at(0.0f)}, {meshB, at(2.0f)}};
  struct Case {
    const char* what;
    std::vector<ShadowCasters::Caster> next;
    glm::mat4 view;
    bool invalidate;
    bool stale;
    std::size_t moving;
  };
  const Case cases[] = {
      {"nothing changed", yard, kView, false, false, 0},
      {"the sun's view moved", yard, glm::ortho(-2.0f, 2.0f, -1.0f, 1.0f), false, true, 0},
      {"the map was rebuilt", yard, kView, true, true, 0},
      {"a still caster starts moving", {{meshA, at(0.0f)}, {meshB, at(2.5f)}}, kView, false, true, 1},
      {"a caster is gone", {{meshA, at(0.0f)}}, kView, false, true, 0},
      {"a new caster arrives", {{meshA, at(0.0f)}, {meshB, at(2.0f)}, {meshB, at(5.0f)}}, kView, false, false, 1},
      {"the same place, another mesh", {{meshA, at(0.0f)}, {meshA, at(2.0f)}}, kView, false, true, 1},
      {"the same casters in another order", {{meshB, at(2.0f)}, {meshA, at(0.0f)}}, kView, false, true, 0},
  };
  for (const Case& c : cases) {
    ShadowCasters casters;
    settle(casters, yard);
    if (c.invalidate) casters.invalidate();
    EXPECT_EQ(frame(casters, c.next, c.view), c.stale) << c.what;
    EXPECT_EQ(casters.moving().size(), c.moving) << c.what;
    EXPECT_EQ(casters.still().size() + casters.moving().size(), c.next.size()) << c.what;
  }
}

}  // namespace

#endif
