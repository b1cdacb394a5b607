/*
 * Records frames as names and mesh data in a growing list. beginFrame opens an entry, drawScene
 * and drawUi fill it, and endFrame closes it; drawing calls outside an open frame record nothing.
 */
#include "engine/render/NullRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SceneView.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace engine {

NullRenderer::Frame* NullRenderer::current() {
  if (frames_.empty() || frames_.back().ended) return nullptr;
  // The pointer may dangle once beginFrame grows the vector, so each call fetches it anew.
  return &frames_.back();
}

void NullRenderer::beginFrame(glm::ivec2 size) {
  frames_.push_back(Frame{});
  frames_.back().size = size;
}

void NullRenderer::drawScene(Engine& engine) {
  Frame* frame = current();
  if (!frame) return;
  // Recorded ahead of the camera check, so a frame without an active camera still names its light.
  if (const Light* light = sunLight(engine)) frame->light = light->gameObject().name();
  const Camera* camera = viewCamera(engine);
  if (!camera || !camera->isActiveAndEnabled()) return;
  frame->camera = camera->gameObject().name();
  forEachDrawnMesh(engine, [&](GameObject& o, MeshRenderer& renderer, MeshFilter& filter) {
    frame->meshes.push_back(MeshDraw{o.name(), filter.mesh, renderer.sharedMaterials.size()});
  });
}

void NullRenderer::drawUi(Engine& engine) {
  Frame* frame = current();
  if (!frame) return;
  for (const UiElement& e : collectUiElements(engine)) frame->ui.push_back(e.rect->gameObject().name());
}

void NullRenderer::endFrame() {
  if (Frame* frame = current()) frame->ended = true;
}

}  // namespace engine
