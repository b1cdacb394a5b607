#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/content/GameContent.h"

class MainMenuScriptHandler;

// The gun and character store: a 3D row of the items with the gliding camera (the selection scene, with
// the SelectionStoreHandler) and its screen panel (arrows, price, buy, select, coins, back, the
// not-enough-coins popup). Both start hidden; the controller shows them together.
void buildStore(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu,
                const GameContent& content);
// The popup shown when a purchase lacks coins; built separately so it draws above the store screen.
engine::GameObject& buildNotEnoughCoinsPopup(engine::Scene& scene, engine::GameObject& canvas);
