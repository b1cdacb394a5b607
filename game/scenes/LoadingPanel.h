#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/content/GameContent.h"

// A hidden loading panel whose LoadingScript, the first time the panel shows, loads the gameplay scene
// in the background with a progress bar (LoadingBar) and percentage (LoadingText).
engine::GameObject& buildLoadingPanel(engine::Scene& scene, engine::GameObject& canvas, const GameContent& content,
                                      int gameplayBuildIndex);
