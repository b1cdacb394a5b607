#pragma once

#include <string>

#include "desktop/SceneRenderer.h"
#include "desktop/UiRenderer.h"

namespace engine {
class Engine;
}

namespace desktop {

class Window;

// One whole frame: the 3D view, then the UI over it, at the window's drawable size.
class FrameRenderer {
 public:
  explicit FrameRenderer(const Window& window) : window_(window) {}

  bool init(std::string& error);
  void draw(engine::Engine& engine);

 private:
  const Window& window_;
  SceneRenderer scene_;
  UiRenderer ui_;
};

}  // namespace desktop
