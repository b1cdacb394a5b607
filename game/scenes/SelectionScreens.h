#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/content/GameContent.h"

class MainMenuScriptHandler;

// The mode selection screen (a button per mode, the chosen mode's picture, confirm and back) and the level
// selection (a button per level with its lock overlay as child 1, back), wired into the controller.
void buildModeSelection(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu,
                        const GameContent& content);
void buildLevelSelection(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu,
                         const GameContent& content);
