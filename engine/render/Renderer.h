#pragma once

#include <glm/glm.hpp>

namespace engine {

class Engine;

// What a frame asks of a renderer, in this order (renderFrame): begin at a size in pixels, the 3D view of
// the loaded scenes (their camera, meshes and light), the UI over it, end. A window's renderer draws it;
// NullRenderer records it.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // The size the next frame is drawn at, pixels; an empty size (a minimised window) draws nothing.
  virtual glm::ivec2 frameSize() const = 0;
  virtual void beginFrame(glm::ivec2 size) = 0;
  // Rules of what is drawn: engine/render/SceneView.h.
  virtual void drawScene(Engine& engine) = 0;
  // The UI elements of engine/ui/UiLayout.h's collectUiElements, back to front.
  virtual void drawUi(Engine& engine) = 0;
  virtual void endFrame() = 0;
};

// One frame through the renderer; nothing at an empty size.
void renderFrame(Renderer& renderer, Engine& engine);

}  // namespace engine
