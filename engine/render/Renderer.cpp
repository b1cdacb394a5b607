/*
 * Drives one frame through any Renderer, fitting canvases and camera to the screen before the
 * first draw call.
 */
#include "engine/render/Renderer.h"

#include "engine/render/SceneView.h"

namespace engine {

void renderFrame(Renderer& renderer, Engine& engine) {
  const glm::ivec2 size = renderer.frameSize();
  if (size.x <= 0 || size.y <= 0) return;
  applyScreenSize(engine);
  renderer.beginFrame(size);
  renderer.drawScene(engine);
  renderer.drawUi(engine);
  renderer.endFrame();
}

}  // namespace engine
