#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Text.h"

namespace desktop {

// Top-left corner of a rendered text block of `block` pixels inside the rect (min corner, size), by the
// text's alignment. A block larger than the rect overflows it evenly on a centred side. Rounded to whole
// pixels so glyphs stay sharp.
glm::vec2 placeTextBlock(glm::vec2 rectMin, glm::vec2 rectSize, glm::vec2 block, engine::HorizontalAlign horizontal,
                         engine::VerticalAlign vertical);

// Left edge of the caret in a one-line field: the line of `lineWidth` pixels is placed by its alignment in
// the rect's width, and the caret stands after the `widthBefore` pixels of text ahead of it.
float caretX(float rectMinX, float rectWidth, float lineWidth, float widthBefore, engine::HorizontalAlign horizontal);

// The pixel size to draw a text at under the player's text scale: its own size times the scale when the
// block that size gives (`blockAt`) fits the box, otherwise the largest size in between that fits, and
// never less than its own size. A scale of 1 (or less) is always the text's own size.
int scaledTextSize(int ownSize, float textScale, glm::vec2 box, const std::function<glm::ivec2(int)>& blockAt);

// The width of the widest word of `text` (a run between spaces or line breaks), by `measure`: a wrapped
// block is no narrower than this unless a word was broken across lines, which a grown text must not do.
int widestWord(const std::string& text, const std::function<int(const std::string&)>& measure);

}  // namespace desktop
