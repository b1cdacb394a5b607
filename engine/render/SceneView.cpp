/*
 * Picks the camera and sun a frame uses, and fits the canvases and camera aspect to the screen.
 */
#include "engine/render/SceneView.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Camera* viewCamera(Engine& engine) {
  Camera* camera = Camera::main(engine);
  return camera ? camera : engine.findObjectOfType<Camera>();
}

Light* sunLight(Engine& engine) {
  for (Light* l : engine.findObjectsOfType<Light>()) {
    if (l->enabled()) return l;
  }
  return nullptr;
}

}  // namespace engine

namespace engine {

void applyScreenSize(Engine& engine) {
  const std::optional<glm::ivec2> screen = engine.screenSize();
  if (!screen) return;
  sizeCanvases(engine);
  // The casts keep the fraction: 1280 by 720 gives about 1.78, where integer division would give
  // 1.
  if (Camera* camera = viewCamera(engine)) camera->aspect = static_cast<float>(screen->x) / static_cast<float>(screen->y);
}

}  // namespace engine
