#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// A pressure washer gun on `gun`, pointing along +z, sized from `size` (its housing's width, height and the
// length from the grip's back to the nozzle's tip over 1.35, so the gameplay gun and the store's bigger
// display model match): a rounded housing in `colour` with a darker stripe, a grip tilted back under it,
// a trigger in a guard in front of the grip, a hose connector under the grip, a metal lance out of the
// front and a nozzle at its tip, which ends where the water leaves the gun (0.73 x size.z ahead of the
// origin). Meshes only, no colliders.
void addGunModel(engine::Scene& scene, engine::GameObject& gun, glm::vec3 size, glm::vec4 colour);
