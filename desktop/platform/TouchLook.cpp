#include "desktop/platform/TouchLook.h"

#include <cmath>

#include <SDL.h>

#include "engine/input/Input.h"

namespace desktop {
namespace {

// Zoom steps per doubling of the distance between the fingers.
constexpr float kStepsPerDoubling = 4.0f;

}  // namespace

bool TouchLook::handle(const SDL_Event& e, engine::Input& input) {
  if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERUP && e.type != SDL_FINGERMOTION) return false;
  const glm::vec2 at(e.tfinger.x, e.tfinger.y);
  if (e.type == SDL_FINGERDOWN) {
    fingers_[e.tfinger.fingerId] = at;
    return true;
  }
  if (e.type == SDL_FINGERUP) {
    fingers_.erase(e.tfinger.fingerId);
    return true;
  }
  auto moved = fingers_.find(e.tfinger.fingerId);
  if (moved == fingers_.end()) return true;
  if (fingers_.size() != 2) {
    moved->second = at;
    return true;
  }
  const glm::vec2 other = (fingers_.begin()->first == e.tfinger.fingerId ? std::next(fingers_.begin()) : fingers_.begin())->second;
  const glm::vec2 before = moved->second;
  moved->second = at;
  // The middle of the two moves half as far as the finger that moved.
  const glm::vec2 drag = 0.5f * (at - before);
  input.addLook({drag.x * kDegreesPerWidth, -drag.y * kDegreesPerWidth});
  const float was = glm::distance(before, other);
  const float now = glm::distance(at, other);
  if (was > 1e-3f && now > 1e-3f) input.addZoom(kStepsPerDoubling * std::log2(now / was));
  return true;
}

}  // namespace desktop
