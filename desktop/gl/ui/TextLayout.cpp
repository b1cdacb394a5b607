/*
 * Works out where text goes and how far it may grow, by arithmetic alone. Block placement and the
 * caret share one alignment rule, while sizing and word width take their measurements from
 * callbacks, so no font or texture is touched here directly.
 */
#include "desktop/gl/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {
// An extent larger than the room starts before min: 140 in a room of 100 starts 20 before it when
// centred and 40 before it when end-aligned.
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

int scaledTextSize(int ownSize, float textScale, glm::vec2 box, const std::function<glm::ivec2(int)>& blockAt) {
  // Written as a negation so that a NaN scale also keeps the own size.
  if (!(textScale > 1.0f)) return ownSize;
  const int wanted = static_cast<int>(std::lround(static_cast<float>(ownSize) * std::min(textScale, 4.0f)));
  // A pixel of slack, as rounding puts a block a pixel over a box it was sized for.
  auto fits = [&](int px) {
    const glm::ivec2 block = blockAt(px);
    return static_cast<float>(block.x) <= box.x + 1.0f && static_cast<float>(block.y) <= box.y + 1.0f;
  };
  if (wanted <= ownSize || fits(wanted)) return std::max(wanted, ownSize);
  // Bisection between the own size (kept even when it does not fit) and the wanted one.
  int low = ownSize, high = wanted;
  // high has already failed to fit, and low only moves to sizes that fit. From 20 to 30 with 26
  // the largest fit: 25 fits, 27 does not, 26 does, and the gap of 1 ends the search.
  while (high - low > 1) {
    const int mid = (low + high) / 2;
    if (fits(mid)) low = mid;
    else high = mid;
  }
  return low;
}

int widestWord(const std::string& text, const std::function<int(const std::string&)>& measure) {
  int widest = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // Without the min, npos at the last word would make end + 1 wrap to 0 and the loop start over.
    const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
    if (end > start) widest = std::max(widest, measure(text.substr(start, end - start)));
    start = end + 1;
  }
  return widest;
}

}  // namespace desktop
