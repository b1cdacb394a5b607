#include "desktop/gl/FrameRenderer.h"

#include <SDL.h>

#include "desktop/platform/Window.h"
#include "engine/render/RenderQuality.h"

namespace desktop {

bool FrameRenderer::init(std::string& error) {
  tier_ = quality_.tier();
  look_ = lookOf(tier_);
  return scene_.init(look_, error) && ui_.init(error);
}

void FrameRenderer::draw(engine::Engine& engine) {
  const glm::ivec2 size = window_.drawableSize();
  if (size.x <= 0 || size.y <= 0) return;
  if (quality_.tier() != tier_) {
    tier_ = quality_.tier();
    look_ = lookOf(tier_);
    scene_.setLook(look_);
  }
  const glm::ivec2 view = target_.begin(size, look_.viewScale, look_.samples);
  scene_.draw(engine, view);
  target_.present();
  ui_.draw(engine, size, static_cast<double>(SDL_GetTicks()) / 1000.0);
}

}  // namespace desktop
