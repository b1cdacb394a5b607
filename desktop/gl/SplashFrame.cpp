/*
 * Paints the splash with coloured clears alone, back to front, so each later rectangle overwrites
 * what lies under it. drawSplashFrame turns the scissor test on, drawTitle breaks the letters into
 * rectangles, and fill clears each one. Coordinates are GL's, with y growing upwards from the
 * bottom of the window.
 */
#include "desktop/gl/SplashFrame.h"

#include <algorithm>
#include <array>

#include "desktop/gl/Gl.h"

namespace desktop {
namespace {

// "WASHDAY" in a 5x7 block face, one string per row of each letter.
using Glyph = std::array<const char*, 7>;
constexpr Glyph kW = {"X...X", "X...X", "X...X", "X.X.X", "X.X.X", "XX.XX", "X...X"};
constexpr Glyph kA = {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"};
constexpr Glyph kS = {".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."};
constexpr Glyph kH = {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"};
constexpr Glyph kD = {"XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."};
constexpr Glyph kY = {"X...X", "X...X", ".X.X.", "..X..", "..X..", "..X..", "..X.."};
constexpr std::array<const Glyph*, 7> kTitle = {&kW, &kA, &kS, &kH, &kD, &kA, &kY};
constexpr int kGlyphWidth = 5, kGlyphHeight = 7, kGap = 1;

// Needs the scissor test enabled, or the clear would cover the whole window. Empty sizes return
// early, as glScissor rejects negative ones.
void fill(int x, int y, int w, int h, glm::vec3 colour) {
  if (w <= 0 || h <= 0) return;
  glScissor(x, y, w, h);
  glClearColor(colour.r, colour.g, colour.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

// The title's blocks, each row's run of set cells as one rectangle; (x, top) is the title's top left.
void drawTitle(int x, int top, int block, glm::vec3 colour) {
  for (std::size_t g = 0; g < kTitle.size(); ++g) {
    const int left = x + static_cast<int>(g) * (kGlyphWidth + kGap) * block;
    for (int row = 0; row < kGlyphHeight; ++row) {
      const char* cells = (*kTitle[g])[static_cast<std::size_t>(row)];
      for (int c = 0; c < kGlyphWidth;) {
        if (cells[c] != 'X') {
          ++c;
          continue;
        }
        int end = c;
        while (end < kGlyphWidth && cells[end] == 'X') ++end;
        // Row 0's bottom edge lies one block below `top`, hence row + 1.
        fill(left + c * block, top - (row + 1) * block, (end - c) * block, block, colour);
        c = end;
      }
    }
  }
}

constexpr glm::vec3 kSky(0.45f, 0.72f, 0.93f);

}  // namespace

void drawSplashSky() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // glClear obeys the scissor test, so one left on would limit the sky to its rectangle.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(kSky.r, kSky.g, kSky.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void drawSplashFrame(glm::ivec2 size) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_SCISSOR_TEST);
  const glm::vec3 lawn(0.36f, 0.66f, 0.32f), white(1.0f), shade(0.16f, 0.38f, 0.62f);
  fill(0, 0, size.x, size.y, kSky);
  const int lawnTop = size.y / 4;
  fill(0, 0, size.x, lawnTop, lawn);
  // The title spans about half the window's width, centred a little above the middle.
  const int columns = static_cast<int>(kTitle.size()) * (kGlyphWidth + kGap) - kGap;
  // The title has 7 * 6 - 1 = 41 columns, so 1280 by 720 gives min(15, 25) = 15 pixels a block.
  // The floor of 2 keeps it visible in tiny windows, where it may run over the edges.
  const int block = std::max(2, std::min(size.x / 2 / columns, size.y / 4 / kGlyphHeight));
  const int x = (size.x - columns * block) / 2;
  const int top = size.y * 3 / 5 + kGlyphHeight * block / 2;
  const int drop = std::max(1, block / 4);
  // The shadow goes first, down and to the right, so the white letters cover it.
  drawTitle(x + drop, top - drop, block, shade);
  drawTitle(x, top, block, white);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace desktop
