/*
 * Draws one frame in the Render phase when a renderer is attached.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Renderer.h"

namespace engine {

void RenderSystem::run(FramePhase phase, Engine& engine) {
  if (phase == FramePhase::Render && renderer_) renderFrame(*renderer_, engine);
}

}  // namespace engine
