#pragma once

#include <glm/glm.hpp>

namespace desktop {

// The first pictures in a new window, on screen before anything else is built. Only clears, so they need
// no shader, mesh, texture or font (all of which take software GL a noticeable while to make ready); both
// draw into the default framebuffer.
// The splash's sky alone: one clear of the whole window, the one clear software GL does at once.
void drawSplashSky();
// The splash: the game's name in large blocks over the sky and a lawn (clears of rectangles, which
// software GL first has to compile a routine for).
void drawSplashFrame(glm::ivec2 size);

}  // namespace desktop
