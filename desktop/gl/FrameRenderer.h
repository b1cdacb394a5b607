#pragma once

#include <string>

#include "desktop/gl/RenderTier.h"
#include "desktop/gl/SceneRenderer.h"
#include "desktop/gl/SceneTarget.h"
#include "desktop/gl/ui/UiRenderer.h"

namespace engine {
class Engine;
class RenderQuality;
}  // namespace engine

namespace desktop {

class Window;

// One whole frame at the window's drawable size: the 3D view (at the tier's resolution and sampling),
// then the UI over it at full resolution. Follows the tier the player picks while it runs.
class FrameRenderer {
 public:
  FrameRenderer(const Window& window, const engine::RenderQuality& quality) : window_(window), quality_(quality) {}

  bool init(std::string& error);
  void draw(engine::Engine& engine);

 private:
  const Window& window_;
  const engine::RenderQuality& quality_;
  engine::QualityTier tier_ = engine::QualityTier::High;
  TierLook look_{};
  SceneRenderer scene_;
  SceneTarget target_;
  UiRenderer ui_;
};

}  // namespace desktop
