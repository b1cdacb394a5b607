/*
 * Fills the engine's build list with the game's scenes and opens them by build index. Registration
 * has to come first: the two open functions look only in the build list, and return false with an
 * error logged when the scene they want is not there.
 */
#include "game/scenes/GameScenes.h"

#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "game/ads/RunServices.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SplashScene.h"
#include "game/scenes/SpriteDrawings.h"

namespace {
const char* const kSplash = "Splash";
const char* const kMainMenu = "MainMenu";
const char* const kGameplay = "Gameplay";
}  // namespace

void registerGameScenes(engine::Engine& engine, const GameContent& content, const GameRunSettings& settings) {
  setUpRunServices(engine, content, settings.adsMode, settings.dataDir, settings.seed);
  registerSpriteShapes(engine, content);
  // One copy of the content, shared by the three builder lambdas, so it outlives the caller's
  // reference without being copied again for each scene.
  auto shared = std::make_shared<const GameContent>(content);
  // Build indices: the boot scene 0, the main menu 1 (where every way home leads), then the yard.
  engine.scenes().addToBuildList(kSplash, [shared](engine::Scene& scene) { buildSplashScene(scene, *shared); });
  engine.scenes().addToBuildList(kMainMenu, [shared](engine::Scene& scene) { buildMainMenuScene(scene, *shared); });
  engine.scenes().addToBuildList(kGameplay, [shared](engine::Scene& scene) { buildGameplayScene(scene, *shared); });
}

bool openGameplayScene(engine::Engine& engine) {
  // Looked up by name, so the index follows from the order of registration and is not written down
  // twice.
  const int index = engine.scenes().buildIndexOf(kGameplay);
  if (index < 0) {
    engine.log().error("the gameplay scene is not in the build list");
    return false;
  }
  return engine.scenes().openNow(index) != nullptr;
}

bool openFirstScene(engine::Engine& engine) {
  if (engine.scenes().buildCount() == 0) {
    engine.log().error("the build list is empty");
    return false;
  }
  return engine.scenes().openNow(0) != nullptr;
}
