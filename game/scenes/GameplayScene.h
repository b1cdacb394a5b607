#pragma once

#include "engine/core/Scene.h"
#include "game/content/GameContent.h"
#include "game/scenes/RunSingletons.h"

// Builds the gameplay scene: the run-long singletons first, then the controller, the player and camera,
// one level object per content level, the HUD and panels, with every scene-set field wired before the
// first Awake.
void buildGameplayScene(engine::Scene& scene, const GameContent& content);
