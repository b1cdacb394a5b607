#include "desktop/gl/FrameRenderer.h"

#include "desktop/platform/Window.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderQuality.h"

namespace desktop {

namespace {
// Lit draws a batch on a software rasterizer: small enough that its threads start early, large enough
// that the flushes themselves stay cheap.
constexpr int kSoftwareDrawsPerFlush = 8;
}  // namespace

bool FrameRenderer::init(std::string& error) {
  tier_ = quality_.tier();
  cores_ = usableCores();
  look_ = lookOn(tier_, window_.softwareRenderer(), cores_);
  scene_.setDrawsPerFlush(window_.softwareRenderer() ? kSoftwareDrawsPerFlush : 0);
  return scene_.init(look_, error) && ui_.init(error);
}

void FrameRenderer::draw(engine::Engine& engine) { engine::renderFrame(*this, engine); }

glm::ivec2 FrameRenderer::frameSize() const { return window_.drawableSize(); }

void FrameRenderer::beginFrame(glm::ivec2 size) {
  size_ = size;
  if (quality_.tier() != tier_) {
    tier_ = quality_.tier();
    look_ = lookOn(tier_, window_.softwareRenderer(), cores_);
    scene_.setLook(look_);
  }
  view_ = target_.begin(size, look_.viewScale, look_.samples);
}

void FrameRenderer::drawScene(engine::Engine& engine) {
  scene_.draw(engine, view_);
  target_.present();
}

void FrameRenderer::drawUi(engine::Engine& engine) {
  // The engine's real-time clock, not the machine's: on a fixed step (tests, pictures) UI animation
  // stands exactly where the step count puts it.
  ui_.draw(engine, size_, engine.time().unscaledTime());
}

}  // namespace desktop
