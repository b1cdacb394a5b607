#pragma once

#include "game/content/GameContent.h"
#include "game/scenes/RunSingletons.h"

namespace engine {
class Engine;
}

// Sets the run up for the game, once and before any scene opens: the run's ad and analytics services
// (setUpRunServices) and the drawing of each sprite name (registerSpriteShapes), then the game's scenes
// in the build list, in build-index order, each built from `content` (kept alive by the build list):
// "Splash" (0, the boot scene), "MainMenu" (1) and "Gameplay".
void registerGameScenes(engine::Engine& engine, const GameContent& content, const GameRunSettings& settings = {});

// Opens the gameplay scene now (a run started with --level). False, logged, when it is not registered.
bool openGameplayScene(engine::Engine& engine);
// Opens the first scene of the build list now (the boot scene of a normal run).
bool openFirstScene(engine::Engine& engine);
