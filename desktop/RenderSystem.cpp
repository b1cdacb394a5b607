/*
 * Passes the engine's render phase on to the attached renderer and ignores other phases.
 */
#include "desktop/RenderSystem.h"

#include "desktop/gl/FrameRenderer.h"

namespace desktop {

void RenderSystem::run(engine::FramePhase phase, engine::Engine& engine) {
  if (phase == engine::FramePhase::Render && renderer_) renderer_->draw(engine);
}

}  // namespace desktop
