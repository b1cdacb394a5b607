#pragma once

#include "engine/core/System.h"

namespace engine {

class Renderer;

// Draws the frame at the engine's render step through the attached renderer, which its owner keeps alive
// while attached. Detached it does nothing, so the engine may outlive a window.
class RenderSystem : public System {
 public:
  void attach(Renderer* renderer) { renderer_ = renderer; }
  void detach() { renderer_ = nullptr; }
  Renderer* renderer() const { return renderer_; }
  void run(FramePhase phase, Engine& engine) override;

 private:
  Renderer* renderer_ = nullptr;
};

}  // namespace engine
