/*
 * Places the sun's camera for the shadow map, works out which texels a box can touch, and sorts
 * casters by how long they have stood still. Each frame runs begin(), add() per caster, then
 * end(); stillStale() then tells whether the still layer needs drawing, and stillDrawn() records
 * that it was. This relies on sunViewProj() returning an identical matrix for small focus moves.
 */
#include "desktop/gl/SunShadow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace desktop {

namespace {
// How far behind the focus the sun's eye sits, and the depth range it sees, metres.
constexpr float kSunBack = 40.0f;
// With the eye 40 metres back, the view reaches from 39 metres before the focus to 50 metres past
// it.
constexpr float kSunNear = 1.0f, kSunFar = 90.0f;
// The step the focus moves in, metres (rounded to whole texels across the light).
constexpr float kFocusStep = 1.0f;
}  // namespace

glm::mat4 sunViewProj(const glm::vec3& focus, const glm::vec3& lightDir, float reach, int mapSize) {
  const glm::vec3 forward = glm::normalize(lightDir);
  // A nearly vertical light would be almost parallel to the y axis and leave the cross product
  // close to zero.
  const glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The light's own axes, as lookAt builds them.
  const glm::vec3 right = glm::normalize(glm::cross(forward, up));
  const glm::vec3 across = glm::cross(right, forward);
  const float texel = 2.0f * reach / static_cast<float>(mapSize);
  // With reach 40 and a 2048 map a texel is about 0.039 metres, so the step is 26 texels or 1.016
  // metres. The minimum of one texel keeps the step from rounding to 0 when texels are large.
  const float step = texel * std::max(1.0f, std::round(kFocusStep / texel));
  auto snap = [](float v, float by) { return std::round(v / by) * by; };
  const glm::vec3 snapped = right * snap(glm::dot(right, focus), step) +
                            across * snap(glm::dot(across, focus), step) +
                            forward * snap(glm::dot(forward, focus), kFocusStep);
  const glm::mat4 view = glm::lookAt(snapped - forward * kSunBack, snapped, up);
  return glm::ortho(-reach, reach, -reach, reach, kSunNear, kSunFar) * view;
}

TexelRect TexelRect::united(const TexelRect& o) const {
  // Without these checks an empty rectangle at 0,0 would stretch the union to the map's corner.
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

TexelRect footprint(const glm::mat4& lightFromLocal, const glm::vec3& min, const glm::vec3& max, int mapSize) {
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
    const glm::vec4 c = lightFromLocal * glm::vec4(p, 1.0f);
    const glm::vec2 texel = (glm::vec2(c) / c.w * 0.5f + 0.5f) * static_cast<float>(mapSize);
    lo = glm::min(lo, texel);
    hi = glm::max(hi, texel);
  }
  constexpr float kSpare = 2.0f;
  const float size = static_cast<float>(mapSize);
  // Bounds of 10.3 and 20.6 become 8 and 23. A box wholly off one side has both ends clamped to
  // the same edge, which makes the result empty.
  lo = glm::clamp(glm::floor(lo - kSpare), glm::vec2(0.0f), glm::vec2(size));
  hi = glm::clamp(glm::ceil(hi + kSpare), glm::vec2(0.0f), glm::vec2(size));
  return {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x), static_cast<int>(hi.y)};
}

void ShadowCasters::begin(const glm::mat4& lightViewProj) {
  view_ = lightViewProj;
  previous_.swap(tracked_);
  tracked_.clear();
}

void ShadowCasters::add(const void* mesh, const glm::mat4& model) {
  const Caster caster{mesh, model};
  int frames = 1;
  // Casters come in the same order frame after frame: look where this one stood last time first.
  const std::size_t at = tracked_.size();
  auto same = [&](const Tracked& t) { return t.caster == caster; };
  if (at < previous_.size() && same(previous_[at])) {
    frames = previous_[at].frames + 1;
  } else {
    // Reached when the order shifted, for instance because a caster joined or left. The match is
    // exact, so the slightest change in the matrix starts the count again at 1.
    for (const Tracked& t : previous_) {
      if (same(t)) {
        frames = t.frames + 1;
        break;
      }
    }
  }
  // The cap is enough for end() to tell a settled caster and keeps the count from growing without
  // limit.
  tracked_.push_back({caster, std::min(frames, kSettleFrames)});
}

void ShadowCasters::end() {
  still_.clear();
  moving_.clear();
  for (const Tracked& t : tracked_) (t.frames >= kSettleFrames ? still_ : moving_).push_back(t.caster);
}

// The lists are compared in order, so the same still casters added in another order also count as
// stale.
bool ShadowCasters::stillStale() const { return !drawnValid_ || view_ != drawnView_ || still_ != drawnStill_; }

void ShadowCasters::stillDrawn() {
  drawnView_ = view_;
  drawnStill_ = still_;
  drawnValid_ = true;
}

}  // namespace desktop
