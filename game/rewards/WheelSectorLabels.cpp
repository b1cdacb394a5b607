#include "game/rewards/WheelSectorLabels.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

void WheelSectorLabels::Awake() { place(); }

void WheelSectorLabels::LateUpdate() { place(); }

void WheelSectorLabels::place() {
  // The disc's turn, counter-clockwise positive, as the layout reads it.
  const glm::vec3 x = transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  const float turn = std::atan2(x.y, x.x);
  for (std::size_t p = 0; p < sectors.size(); ++p) {
    engine::GameObject* sector = sectors[p].get();
    if (!sector) continue;
    auto* rect = sector->getComponent<engine::UiRect>();
    if (!rect) continue;
    // Clockwise angle from the top, on a canvas whose y grows downwards.
    const float angle = glm::radians(45.0f * static_cast<float>(p)) - turn;
    rect->anchoredPosition = {radius * std::sin(angle), -radius * std::cos(angle)};
  }
}
