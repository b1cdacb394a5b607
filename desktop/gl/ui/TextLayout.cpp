/*
 * Places text blocks and carets with one shared formula per axis. The alignment enums of both axes
 * are reduced to 0, 1 or 2, so alignedStart serves horizontal and vertical placement alike.
 */
#include "desktop/gl/ui/TextLayout.h"

#include <cmath>

namespace desktop {

namespace {
// With min 100, room 200 and extent 80 the three cases give 100, 160 and 220. An extent above the
// room makes the difference negative, so the middle case starts before min.
float alignedStart(float min, float room, float extent, int where) {
  // where: 0 start, 1 middle, 2 end.
  if (where == 1) return min + (room - extent) * 0.5f;
  if (where == 2) return min + room - extent;
  return min;
}

int horizontalIndex(engine::HorizontalAlign a) {
  return a == engine::HorizontalAlign::Left ? 0 : a == engine::HorizontalAlign::Center ? 1 : 2;
}

int verticalIndex(engine::VerticalAlign a) {
  return a == engine::VerticalAlign::Top ? 0 : a == engine::VerticalAlign::Middle ? 1 : 2;
}
}  // namespace

glm::vec2 placeTextBlock(glm::vec2 rectMin, glm::vec2 rectSize, glm::vec2 block, engine::HorizontalAlign horizontal,
                         engine::VerticalAlign vertical) {
  const glm::vec2 at(alignedStart(rectMin.x, rectSize.x, block.x, horizontalIndex(horizontal)),
                     alignedStart(rectMin.y, rectSize.y, block.y, verticalIndex(vertical)));
  return glm::round(at);
}

float caretX(float rectMinX, float rectWidth, float lineWidth, float widthBefore, engine::HorizontalAlign horizontal) {
  return std::round(alignedStart(rectMinX, rectWidth, lineWidth, horizontalIndex(horizontal)) + widthBefore);
}

}  // namespace desktop
