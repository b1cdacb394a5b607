#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// A pressure washer gun around `body`, which points along +z: a box body of `bodySize` in `colour`,
// with a nozzle at the front, a grip underneath and a tank on top, all sized from the body (so the
// gameplay gun and the store's bigger display model match). Meshes only, no colliders.
void addGunModel(engine::Scene& scene, engine::GameObject& body, glm::vec3 bodySize, glm::vec4 colour);
