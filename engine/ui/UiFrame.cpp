/*
 * Computes nested UI rectangles from parent to child, starting at the canvas. Layout stays in
 * unscaled coordinates, while scale and offset accumulate separately to map a point to the canvas.
 */
#include "engine/ui/UiFrame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

UiFrame UiFrame::root(const CanvasRect& canvasRect) {
  UiFrame f;
  f.rect = canvasRect;
  f.pivotPoint = canvasRect.center();
  return f;
}

UiFrame UiFrame::child(const UiRect& r) const {
  const glm::vec2 parentSize = rect.size();
  const glm::vec2 boxMin = rect.min + r.anchorMin * parentSize;
  const glm::vec2 boxMax = rect.min + r.anchorMax * parentSize;
  const glm::vec2 pivotPoint = boxMin + (boxMax - boxMin) * r.pivot + r.anchoredPosition;
  // Size adds to the anchor box: anchors 0 to 1 in a 400-unit parent with size -20 give 380.
  const glm::vec2 size = (boxMax - boxMin) + r.size;

  UiFrame f;
  f.rect.min = pivotPoint - size * r.pivot;
  f.rect.max = f.rect.min + size;
  f.pivotPoint = pivotPoint;
  const glm::vec3 s = r.transform().localScale();
  glm::vec2 own(s.x, s.y);
  if (r.shrinkToFit && r.anchorMin == r.anchorMax && size.x > 0.0f && size.y > 0.0f) {
    constexpr float kMargin = 12.0f;
    const glm::vec2 room = glm::max(parentSize - glm::vec2(2.0f * kMargin), glm::vec2(1.0f));
    // One factor for both axes keeps the proportions: a 500-unit width in a 400-unit parent has
    // 376 units of room, so it shrinks to 0.752 if height allows.
    own *= std::min({1.0f, room.x / size.x, room.y / size.y});
  }
  // Scaling about the pivot, then the parent's mapping: parent(pivot + own * (p - pivot)).
  f.offset = offset + scale * pivotPoint * (glm::vec2(1.0f) - own);
  f.scale = scale * own;
  return f;
}

CanvasRect UiFrame::area() const {
  const glm::vec2 a = toCanvas(rect.min);
  const glm::vec2 b = toCanvas(rect.max);
  // A negative scale swaps the mapped corners, so they are sorted again.
  return CanvasRect{glm::min(a, b), glm::max(a, b)};
}

}  // namespace engine
