#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A text label drawn inside its object's UiRect. Drawn only while enabled.
class Text : public Component {
 public:
  std::string text;
  // Glyph height in UI units. Usually 24.
  float fontSize = 24.0f;
  // Colour including alpha (0 invisible).
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
  HorizontalAlign horizontalAlign = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool bold = false;
  // A rim of outlineColor this many UI units wide around every glyph (0: none), for text that must
  // read over a busy backdrop.
  float outline = 0.0f;
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  // Breaks lines at spaces to fit the rect's width.
  bool wordWrap = true;
};

}  // namespace engine
