#pragma once

#include "engine/core/Scene.h"
#include "game/content/GameContent.h"
#include "game/scenes/RunSingletons.h"

// Builds the main-menu scene (build index 1): the run-long singletons, the menu controller, and under the
// canvas "Canvas" the main panel, settings, mode selection, store, level selection, loading panel, exit
// menu (the canvas's child 6, where the ad manager looks for it), the daily-reward panel and the profile
// popup. Object names the bot presses: PlayButton, ModeButton<m>, ModeSelectButton, StoreLeftButton,
// StoreRightButton, BuyPlayerButton, SelectPlayerButton, LevelButton<i>, ClaimDailyRewardButton,
// CloseDailyRewardButton, DailyRewardPopupOkButton, AvatarOkButton (after typing into NameField).
void buildMainMenuScene(engine::Scene& scene, const GameContent& content);
