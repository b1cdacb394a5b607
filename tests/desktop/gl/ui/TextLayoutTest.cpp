// Built only with the desktop front end (a build without it has none of this to test).
#ifdef WASHDAY_HAVE_DESKTOP

#include <gtest/gtest.h>

#include "desktop/gl/ui/TextLayout.h"

namespace {

using engine::HorizontalAlign;
using engine::VerticalAlign;

struct PlaceCase {
  HorizontalAlign horizontal;
  VerticalAlign vertical;
  glm::vec2 block;
  glm::vec2 want;
};

// A 200x50 rect at (100, 40).
TEST(TextLayout, BlockSitsWhereItsAlignmentSays) {
  const glm::vec2 min(100.0f, 40.0f), size(200.0f, 50.0f);
  const PlaceCase cases[] = {
      {HorizontalAlign::Left, VerticalAlign::Top, {80, 20}, {100, 40}},
      {HorizontalAlign::Center, VerticalAlign::Middle, {80, 20}, {160, 55}},
      {HorizontalAlign::Right, VerticalAlign::Bottom, {80, 20}, {220, 70}},
      // Odd leftovers round to whole pixels.
      {HorizontalAlign::Center, VerticalAlign::Middle, {81, 21}, {160, 55}},
      // Too big for the rect: centred text spills out on both sides, right-aligned text to the left.
      {HorizontalAlign::Center, VerticalAlign::Middle, {260, 90}, {70, 20}},
      {HorizontalAlign::Right, VerticalAlign::Top, {260, 90}, {40, 40}},
  };
  for (const PlaceCase& c : cases) {
    const glm::vec2 at = desktop::placeTextBlock(min, size, c.block, c.horizontal, c.vertical);
    EXPECT_EQ(at, c.want) << "block " << c.block.x << "x" << c.block.y << " align " << static_cast<int>(c.horizontal)
                          << "," << static_cast<int>(c.vertical);
  }
}

TEST(TextLayout, CaretFollowsTheTextAheadOfIt) {
  // A 120 px line in a 300 px field at x = 10, caret after 45 px of it.
  EXPECT_EQ(desktop::caretX(10, 300, 120, 45, HorizontalAlign::Left), 55);
  EXPECT_EQ(desktop::caretX(10, 300, 120, 45, HorizontalAlign::Center), 145);
  EXPECT_EQ(desktop::caretX(10, 300, 120, 45, HorizontalAlign::Right), 235);
  // An empty centred field puts the caret in the middle.
  EXPECT_EQ(desktop::caretX(10, 300, 0, 0, HorizontalAlign::Center), 160);
}

}  // namespace

#endif  // WASHDAY_HAVE_DESKTOP
