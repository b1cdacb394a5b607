/*
 * Converts a pointer position into a stick deflection and moves the knob to match. The same
 * limited offset feeds both, so the knob shows what the axis reports, with y flipped.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

glm::vec2 Joystick::pointTo(glm::vec2 point) {
  auto* r = gameObject().getComponent<UiRect>();
  if (!r) return axis_;
  const CanvasRect area = r->screenRect();
  const float reach = radius > 0.0f ? radius : 0.5f * std::min(area.size().x, area.size().y);
  glm::vec2 offset(0.0f);
  if (reach > 0.0f) {
    offset = (point - area.center()) / reach;
    const float len = glm::length(offset);
    if (len > 1.0f) offset /= len;
    // Uses the length before limiting. With a radius of 50, a drag of 4 units gives 0.08 and reads
    // as zero under the default dead zone, while 10 units gives 0.2 unchanged.
    if (len < deadZone) offset = glm::vec2(0.0f);
  }
  if (UiRect* knob = handle.get()) knob->anchoredPosition = offset * reach;
  // UI y grows downwards; movement y is forward (up the screen).
  axis_ = glm::vec2(offset.x, -offset.y);
  return axis_;
}

void Joystick::recentre() {
  axis_ = glm::vec2(0.0f);
  if (UiRect* knob = handle.get()) knob->anchoredPosition = glm::vec2(0.0f);
}

}  // namespace engine
