#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// How much of an image is drawn: None draws it whole; Horizontal from the left edge; Vertical from the
// bottom edge; Radial360 a pie from the top, clockwise unless fillClockwise is false.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A picture drawn inside its object's UiRect, tinted by colour (alpha included). Drawn only while enabled.
class Image : public Component {
 public:
  // Name of the sprite (the front end's picture). Empty draws a plain rectangle of the colour.
  std::string sprite;
  glm::vec4 color{1.0f};
  FillMethod fillMethod = FillMethod::None;
  bool fillClockwise = true;
  // Keeps the sprite's aspect ratio inside the rect instead of stretching it.
  bool preserveAspect = false;

  // In [0, 1]; values outside are clamped and NaN reads as 0. Usually 1.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
