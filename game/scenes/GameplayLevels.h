#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/content/GameContent.h"
#include "game/scenes/GameplayHud.h"
#include "game/scenes/GameplayWorld.h"

// Builds one inactive level object per content level, index 0 first: its LevelModel_Handler and
// TimerScript, its yard (ground, props), its vehicles with their HUD progress bars, and, where the level
// has them, the multi-vehicle check with its ticks, the objectives and the cut-scene camera.
std::vector<engine::Ref<engine::GameObject>> buildGameplayLevels(engine::Scene& scene, const GameContent& content,
                                                                 const GameplayWorld& world, const GameplayHud& hud);

