#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

// A rectangle in canvas units. The canvas origin is its top-left corner, x grows to the right and y grows
// downwards (the same space as Input::pointerPosition()).
struct CanvasRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  // Half-open: the left and top edges belong to the rect, the right and bottom ones do not.
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
  bool operator==(const CanvasRect&) const = default;
};

}  // namespace engine
