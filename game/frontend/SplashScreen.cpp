/*
 * Schedules the scene load by operation name, so the string given to invoke must match the one
 * defined here.
 */
#include "game/frontend/SplashScreen.h"

#include "engine/core/SceneManager.h"

namespace {
constexpr int kMainMenuIndex = 1;
}  // namespace

SplashScreen::SplashScreen() { defineOperation("LoadMainScene", &SplashScreen::LoadMainScene); }

void SplashScreen::Start() { invoke("LoadMainScene", delaySeconds); }

void SplashScreen::LoadMainScene() { scenes().load(kMainMenuIndex); }
