/*
 * Fills the engine's build list with the game's three scenes and opens one of them on request.
 * Registration has to come first, as both open functions work from that list. The gameplay scene
 * is found by name, the first scene by position 0.
 */
#include "game/scenes/GameScenes.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "game/ads/RunServices.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SplashScene.h"
#include "game/scenes/SpriteDrawings.h"
#include "game/state/SceneIndices.h"

namespace {
using SceneIndices::kGameplayName;

// Adds a scene and says so when it lands elsewhere than the index the game loads it by.
void add(engine::Engine& engine, const char* name, int index, engine::SceneBuilder builder) {
  const int added = engine.scenes().addToBuildList(name, std::move(builder));
  // The list hands out the index, so a changed order of add calls shows here: MainMenu added first
  // to an empty list would get 0, not 1. The scene stays registered; the mismatch is only logged.
  if (added != index) {
    engine.log().error(std::string("scene ") + name + " has build index " + std::to_string(added) + ", not " +
                       std::to_string(index));
  }
}
}  // namespace

void registerGameScenes(engine::Engine& engine, const GameContent& content, const GameRunSettings& settings) {
  setUpRunServices(engine, content, settings.adsMode, settings.dataDir, settings.seed);
  registerSpriteShapes(engine, content);
  // One copy for all three builders: each lambda holds a share, so the caller's content may go
  // away before a scene is built.
  auto shared = std::make_shared<const GameContent>(content);
  add(engine, SceneIndices::kSplashName, SceneIndices::kSplash,
      [shared](engine::Scene& scene) { buildSplashScene(scene, *shared); });
  add(engine, SceneIndices::kMainMenuName, SceneIndices::kMainMenu,
      [shared](engine::Scene& scene) { buildMainMenuScene(scene, *shared); });
  add(engine, kGameplayName, SceneIndices::kGameplay,
      [shared](engine::Scene& scene) { buildGameplayScene(scene, *shared); });
}

bool openGameplayScene(engine::Engine& engine) {
  const int index = engine.scenes().buildIndexOf(kGameplayName);
  if (index < 0) {
    engine.log().error("the gameplay scene is not in the build list");
    return false;
  }
  // A null scene becomes false here, without a log line of its own.
  return engine.scenes().openNow(index) != nullptr;
}

bool openFirstScene(engine::Engine& engine) {
  if (engine.scenes().buildCount() == 0) {
    engine.log().error("the build list is empty");
    return false;
  }
  return engine.scenes().openNow(0) != nullptr;
}
