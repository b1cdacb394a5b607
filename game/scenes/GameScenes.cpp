#include "game/scenes/GameScenes.h"

#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "game/scenes/GameplayScene.h"

namespace {
const char* const kGameplay = "Gameplay";
}  // namespace

void registerGameScenes(engine::Engine& engine, const GameContent& content, const GameRunSettings& settings) {
  auto shared = std::make_shared<const GameContent>(content);
  engine.scenes().addToBuildList(kGameplay, [shared, settings](engine::Scene& scene) {
    buildGameplayScene(scene, *shared, settings);
  });
}

bool openGameplayScene(engine::Engine& engine) {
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
