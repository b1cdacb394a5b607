#pragma once

#include "engine/core/System.h"

namespace desktop {

class FrameRenderer;

// Draws the frame at the engine's render step through a FrameRenderer the front end owns. Detached
// (after the window is gone) it does nothing, so the engine may outlive the window.
class RenderSystem : public engine::System {
 public:
  void attach(FrameRenderer* renderer) { renderer_ = renderer; }
  void detach() { renderer_ = nullptr; }
  void run(engine::FramePhase phase, engine::Engine& engine) override;

 private:
  FrameRenderer* renderer_ = nullptr;
};

}  // namespace desktop
