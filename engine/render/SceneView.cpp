/*
 * Picks the camera and light that a frame uses.
 */
#include "engine/render/SceneView.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace engine {

Camera* viewCamera(Engine& engine) {
  Camera* camera = Camera::main(engine);
  return camera ? camera : engine.findObjectOfType<Camera>();
}

Light* sunLight(Engine& engine) {
  for (Light* l : engine.findObjectsOfType<Light>()) {
    // A disabled light is passed over for the next one found.
    if (l->enabled()) return l;
  }
  return nullptr;
}

}  // namespace engine
