#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/CanvasRect.h"

namespace engine {

// Root of a UI tree. Every UiRect below it lays out inside the canvas's rect; an object carrying the
// Canvas always fills it. Headless, the canvas is exactly its reference resolution; a front end reports
// its window size and the canvas then keeps the reference scale along the matched axis.
class Canvas : public Component {
 public:
  // The UI unit space layouts are written for. Usually 1280x720.
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  // Which screen axis keeps the reference scale when the aspect differs: 0 width, 1 height, between blends.
  // Usually 1: the UI grows with the window's height and wider windows get more room at the sides.
  float matchWidthOrHeight = 1.0f;
  // The canvas is never narrower than this many units: where the matched scale would leave less (a 4:3
  // window), the scale shrinks until it fits, so nothing laid out for the reference width is cut off.
  // 0 for no limit. Usually the reference width.
  float minimumWidth = 1280.0f;
  // A unit is never smaller than this many window points (CSS pixels on a page), whatever the rules above
  // say: a 70-unit button stays a finger wide (48 points) on a phone. The canvas then gets fewer units than
  // the reference, and layouts written for that (CompactPlacement) take over. 0 for no floor. Usually 0.7.
  float minimumPointsPerUnit = 0.7f;
  // Canvases with a higher order draw above (and take the pointer before) lower ones; equal orders keep
  // scene order.
  int sortOrder = 0;

  // Size in UI units: the reference resolution until a screen size is reported.
  glm::vec2 size() const;
  CanvasRect rect() const { return CanvasRect{glm::vec2(0.0f), size()}; }

  // Front end: the drawable size in pixels, the pixels per window point, and how much larger than usual the
  // UI is to be (every unit that many times its size). A size with a zero or negative side is ignored; a
  // density that is not positive reads as 1, a zoom below 1 as 1.
  void setScreenSize(glm::vec2 pixels, float density = 1.0f, float zoom = 1.0f);
  // Pixels per UI unit. 1 until a screen size is reported.
  float scaleFactor() const;
  // Converts a window position in pixels to canvas units.
  glm::vec2 screenToCanvas(glm::vec2 pixels) const { return pixels / scaleFactor(); }

 private:
  std::optional<glm::vec2> screenPixels_;
  float density_ = 1.0f;
  float zoom_ = 1.0f;
};

}  // namespace engine
