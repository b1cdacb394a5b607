/*
 * Initialises and draws the 3D scene before the UI, so the UI lands on top of the finished
 * picture.
 */
#include "desktop/FrameRenderer.h"

#include <SDL.h>

#include "desktop/Window.h"

namespace desktop {

bool FrameRenderer::init(std::string& error) {
  return scene_.init(window_.softwareRenderer(), error) && ui_.init(error);
}

void FrameRenderer::draw(engine::Engine& engine) {
  const glm::ivec2 size = window_.drawableSize();
  // A window can have no drawable area, and then both renderers are skipped.
  if (size.x <= 0 || size.y <= 0) return;
  scene_.draw(engine, size);
  ui_.draw(engine, size, static_cast<double>(SDL_GetTicks()) / 1000.0);
}

}  // namespace desktop
