#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class Camera;
class Light;

// What every renderer draws of the loaded scenes, so a window's renderer and the recording one agree.

// The camera the view is seen through: the main camera, else the first camera on an active object; null
// without one. Only its clear colour (a sky) is drawn while it is not active and enabled.
Camera* viewCamera(Engine& engine);
// Applies the engine's screen size before a frame is drawn: every canvas, and the view camera's aspect.
// Without a screen size (headless) nothing changes.
void applyScreenSize(Engine& engine);
// The sun: the first enabled light on an active object; null without one (a renderer's default sun).
Light* sunLight(Engine& engine);

// Calls visit(object, renderer, filter) for every mesh drawn: an enabled MeshRenderer with a MeshFilter on
// an object active in the hierarchy, in object order.
template <class Visit>
void forEachDrawnMesh(const Engine& engine, Visit&& visit) {
  engine.forEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    auto* renderer = o.getComponent<MeshRenderer>();
    auto* filter = o.getComponent<MeshFilter>();
    if (!renderer || !filter || !renderer->enabled()) return;
    visit(o, *renderer, *filter);
  });
}

}  // namespace engine
