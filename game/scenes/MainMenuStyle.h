#pragma once

#include <glm/glm.hpp>

// Colours and anchors shared by the menu's builders.
namespace menu_style {
inline const glm::vec2 kCentre{0.5f, 0.5f};
inline const glm::vec2 kTop{0.5f, 0.0f};
inline const glm::vec2 kBottom{0.5f, 1.0f};
inline const glm::vec2 kTopLeft{0.0f, 0.0f};
inline const glm::vec2 kTopRight{1.0f, 0.0f};
inline const glm::vec2 kBottomLeft{0.0f, 1.0f};
inline const glm::vec2 kBottomRight{1.0f, 1.0f};
inline const glm::vec4 kBackdrop{0.12f, 0.32f, 0.52f, 1.0f};
inline const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline const glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};
inline const glm::vec4 kCard{0.1f, 0.14f, 0.22f, 1.0f};
inline const glm::vec4 kGreen{0.2f, 0.68f, 0.32f, 1.0f};
inline const glm::vec4 kRed{0.8f, 0.25f, 0.22f, 1.0f};
inline const glm::vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};
inline const glm::vec4 kGrey{0.35f, 0.38f, 0.44f, 1.0f};
// A locked tile's cover: dark enough that the number of the button under it never shows through.
inline const glm::vec4 kLock{0.05f, 0.05f, 0.08f, 0.9f};
// Every screen's and card's title: gold bold letters of this size on a dark ribbon.
inline constexpr float kTitleSize = 44.0f;
inline const glm::vec4 kTitleRibbon{0.06f, 0.09f, 0.16f, 0.82f};
}  // namespace menu_style
