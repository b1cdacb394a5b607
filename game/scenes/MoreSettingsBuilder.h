#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// The "More settings" card on the canvas, above the panels built before it, and its button on the
// settings card at `position` (top-anchored). The controls page lists the actions of the player's table
// as it stands when the scene is built.
void buildMoreSettings(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& settingsCard,
                       glm::vec2 position);
