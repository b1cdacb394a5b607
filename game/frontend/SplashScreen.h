#pragma once

#include "engine/core/Script.h"

// The first scene's only script: after a short pause it opens the main menu (build index 1).
class SplashScreen : public engine::Script {
 public:
  SplashScreen();

  // Seconds of game time before the menu opens. Usually 2.
  double delaySeconds = 2.0;

  void Start() override;
  // Loads the main menu at once (not asynchronously), replacing this scene.
  void LoadMainScene();
};
