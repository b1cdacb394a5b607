#pragma once

#include <string>

#include "desktop/gl/RenderTier.h"
#include "desktop/gl/SceneRenderer.h"
#include "desktop/gl/SceneTarget.h"
#include "desktop/gl/ui/UiRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {
class Engine;
class RenderQuality;
}  // namespace engine

namespace desktop {

class Window;

// The engine's renderer on the window, at its drawable size: the 3D view (at the tier's resolution and
// sampling), then the UI over it at full resolution. Follows the tier the player picks while it runs.
class FrameRenderer : public engine::Renderer {
 public:
  FrameRenderer(const Window& window, const engine::RenderQuality& quality) : window_(window), quality_(quality) {}

  bool init(std::string& error);
  // One whole frame (engine::renderFrame).
  void draw(engine::Engine& engine);

  glm::ivec2 frameSize() const override;
  void beginFrame(glm::ivec2 size) override;
  void drawScene(engine::Engine& engine) override;
  void drawUi(engine::Engine& engine) override;
  void endFrame() override {}

 private:
  const Window& window_;
  const engine::RenderQuality& quality_;
  engine::QualityTier tier_ = engine::QualityTier::High;
  TierLook look_{};
  int cores_ = 0;
  glm::ivec2 size_{0};
  glm::ivec2 view_{0};
  SceneRenderer scene_;
  SceneTarget target_;
  UiRenderer ui_;
};

}  // namespace desktop
