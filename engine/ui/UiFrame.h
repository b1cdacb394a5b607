#pragma once

#include <glm/glm.hpp>

#include "engine/ui/CanvasRect.h"

namespace engine {

class UiRect;

// Internal to the layout: a rect in its layout space (its parent's unscaled space) and the mapping of that
// space onto the canvas, p -> offset + scale * p, which includes the rect's own scale about its pivot.
struct UiFrame {
  CanvasRect rect;
  glm::vec2 pivotPoint{0.0f};
  glm::vec2 offset{0.0f};
  glm::vec2 scale{1.0f};

  // The canvas itself: its rect, unscaled.
  static UiFrame root(const CanvasRect& canvasRect);
  // Lays `child` out inside this frame's rect.
  UiFrame child(const UiRect& child) const;

  glm::vec2 toCanvas(glm::vec2 p) const { return offset + scale * p; }
  // The rect as drawn on the canvas.
  CanvasRect area() const;
};

}  // namespace engine
