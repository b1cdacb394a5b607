#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/content/GameContent.h"

class MainMenuScriptHandler;

// The profile popup (name field, avatar choices with ticks, OK) with its UserName script, wired into the
// menu controller's avatarPopup. Starts hidden; the controller opens it while no name is stored.
void buildProfilePopup(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu,
                       const GameContent& content);

// The daily-reward panel (engine component) with its window of seven days, claim button, timer and the
// claim popup; the window starts hidden and the controller's hooks decide at start.
void buildDailyRewardPanel(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu,
                           const GameContent& content);

// The sprite name of avatar k (what the menu and the popup show).
std::string avatarSpriteName(const GameContent& content, int k);
