#pragma once

#include "engine/core/Scene.h"
#include "game/content/GameContent.h"
#include "game/scenes/RunSingletons.h"

// Builds the boot scene (build index 0): the run-long singletons, a title card and the SplashScreen
// that opens the main menu after two seconds.
void buildSplashScene(engine::Scene& scene, const GameContent& content);
