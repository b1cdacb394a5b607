/*
 * Start() schedules LoadMainScene by the name the constructor registers, so the two strings must
 * match.
 */
#include "game/frontend/SplashScreen.h"

#include "engine/core/SceneManager.h"
#include "game/state/SceneIndices.h"

SplashScreen::SplashScreen() { defineOperation("LoadMainScene", &SplashScreen::LoadMainScene); }

void SplashScreen::Start() { invoke("LoadMainScene", delaySeconds); }

void SplashScreen::LoadMainScene() { scenes().load(SceneIndices::kMainMenu); }
