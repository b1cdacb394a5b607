/*
 * Turns a reported screen size into a pixels-per-unit scale, from which the canvas size in units
 * follows by division. Until a size is reported, the scale is 1 and the reference resolution
 * stands in.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec2 Canvas::size() const {
  if (!screenPixels_) return referenceResolution;
  return *screenPixels_ / scaleFactor();
}

void Canvas::setScreenSize(glm::vec2 pixels, float density, float zoom) {
  if (!(pixels.x > 0.0f) || !(pixels.y > 0.0f)) return;
  screenPixels_ = pixels;
  density_ = density > 0.0f ? density : 1.0f;
  zoom_ = zoom >= 1.0f ? zoom : 1.0f;
}

float Canvas::scaleFactor() const {
  if (!screenPixels_ || !(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
  // Blending in log space keeps a 2x-wide and a 2x-tall screen symmetric around the reference.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screenPixels_->x / referenceResolution.x);
  const float logHeight = std::log2(screenPixels_->y / referenceResolution.y);
  const float matched = std::exp2(logWidth + (logHeight - logWidth) * match);
  // With the default fields, a 1024x768 window matches at 1.07 by height, but 1024 / 1280 lowers
  // that to 0.8, giving a 1280x960 canvas.
  const float fitted = minimumWidth > 0.0f ? std::min(matched, screenPixels_->x / minimumWidth) : matched;
  return std::max(fitted, minimumPointsPerUnit * density_) * zoom_;
}

}  // namespace engine
