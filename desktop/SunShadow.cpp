#include "desktop/SunShadow.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace desktop {

namespace {
// How far behind the focus the sun's eye sits, and the depth range it sees, metres.
constexpr float kSunBack = 40.0f;
constexpr float kSunNear = 1.0f, kSunFar = 90.0f;
// The step the focus moves in, metres (rounded to whole texels across the light).
constexpr float kFocusStep = 1.0f;
}  // namespace

glm::mat4 sunViewProj(const glm::vec3& focus, const glm::vec3& lightDir, float reach, int mapSize) {
  const glm::vec3 forward = glm::normalize(lightDir);
  const glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The light's own axes, as lookAt builds them.
  const glm::vec3 right = glm::normalize(glm::cross(forward, up));
  const glm::vec3 across = glm::cross(right, forward);
  const float texel = 2.0f * reach / static_cast<float>(mapSize);
  const float step = texel * std::max(1.0f, std::round(kFocusStep / texel));
  auto snap = [](float v, float by) { return std::round(v / by) * by; };
  const glm::vec3 snapped = right * snap(glm::dot(right, focus), step) +
                            across * snap(glm::dot(across, focus), step) +
                            forward * snap(glm::dot(forward, focus), kFocusStep);
  const glm::mat4 view = glm::lookAt(snapped - forward * kSunBack, snapped, up);
  return glm::ortho(-reach, reach, -reach, reach, kSunNear, kSunFar) * view;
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
    for (const Tracked& t : previous_) {
      if (same(t)) {
        frames = t.frames + 1;
        break;
      }
    }
  }
  tracked_.push_back({caster, std::min(frames, kSettleFrames)});
}

void ShadowCasters::end() {
  still_.clear();
  moving_.clear();
  for (const Tracked& t : tracked_) (t.frames >= kSettleFrames ? still_ : moving_).push_back(t.caster);
}

bool ShadowCasters::stillStale() const { return !drawnValid_ || view_ != drawnView_ || still_ != drawnStill_; }

void ShadowCasters::stillDrawn() {
  drawnView_ = view_;
  drawnStill_ = still_;
  drawnValid_ = true;
}

}  // namespace desktop
