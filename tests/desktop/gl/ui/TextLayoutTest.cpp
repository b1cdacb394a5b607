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

// A line of ten glyphs, each 0.6 of the size wide and 1.2 high, as a font would give it.
glm::ivec2 tenGlyphs(int px) { return {px * 6, px * 12 / 10}; }

TEST(SettingsTextSize, TextGrowsByTheScaleAsFarAsItsBoxAllows) {
  struct Case {
    const char* what;
    int own;
    float scale;
    glm::vec2 box;
    int want;  // -1: the largest size that fits
  };
  const Case cases[] = {
      {"100 % is the own size", 20, 1.0f, {1000.0f, 1000.0f}, 20},
      {"100 % keeps a text that overflows as it is", 20, 1.0f, {50.0f, 10.0f}, 20},
      {"room enough: twice the size", 20, 2.0f, {1000.0f, 1000.0f}, 40},
      {"150 % in room enough", 20, 1.5f, {1000.0f, 1000.0f}, 30},
      {"a box that holds 1.5x of a 2x request", 20, 2.0f, {180.0f, 1000.0f}, 30},
      {"a box too short for 2x", 20, 2.0f, {1000.0f, 30.0f}, -1},
      {"a box already too small: never below the own size", 20, 2.0f, {50.0f, 10.0f}, 20},
  };
  for (const Case& c : cases) {
    const int got = desktop::scaledTextSize(c.own, c.scale, c.box, tenGlyphs);
    if (c.want >= 0) {
      EXPECT_EQ(got, c.want) << c.what;
      continue;
    }
    auto fits = [&](int px) { return tenGlyphs(px).x <= c.box.x + 1.0f && tenGlyphs(px).y <= c.box.y + 1.0f; };
    EXPECT_GT(got, c.own) << c.what;
    EXPECT_TRUE(fits(got)) << c.what << ": " << got << " does not fit";
    EXPECT_FALSE(fits(got + 1)) << c.what << ": " << got + 1 << " would have fitted too";
  }
}

TEST(TextLayout, TheWidestWordIsMeasuredWholeWhateverSeparatesTheWords) {
  auto tenPerByte = [](const std::string& word) { return 10 * static_cast<int>(word.size()); };
  const struct {
    const char* text;
    int want;
  } cases[] = {
      {"Community", 90}, {"News page", 40}, {"a\nbcd", 30}, {"  two  spaces ", 60}, {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(desktop::widestWord(c.text, tenPerByte), c.want) << c.text;
}

}  // namespace

#endif  // WASHDAY_HAVE_DESKTOP
