/*
 * Plays the cut scene of each shipped level that has one and checks every frame of it for a clear
 * camera position and visible vehicles. Each level gets its own run: the level is stored, the
 * scenes are registered, the gameplay scene is opened, and the engine is stepped until the cut
 * scene ends.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSurroundings.h"
#include "game/content/ContentLoader.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/level/TimerScript.h"
#include "game/scenes/GameScenes.h"
#include "game/washing/ParentObjectController.h"
#include "tests/support/SceneTest.h"

namespace {

class CutSceneCameraTest : public testing_support::SceneTest {};

// Every shipped level with a cut scene, frame by frame: the camera is never inside a wall, roof or tree
// crown, and the level's vehicles stay in the picture.
TEST_F(CutSceneCameraTest, ShippedCutScenesFlyClearAndShowTheVehicles) {
  // The flag is static, so a value left by an earlier test would otherwise carry over.
  TimerScript::canRunTimer = false;
  ContentResult loaded = loadContentFile(WASHDAY_SOURCE_DIR "/content/game.json");
  ASSERT_TRUE(loaded.ok());
  GameContent content = loaded.value();
  content.ads.count = 1.0e6f;
  int flown = 0;
  for (std::size_t level = 0; level < content.levels.size(); ++level) {
    if (!content.levels[level].containsCutScene) continue;
    SCOPED_TRACE("level " + std::to_string(level));
    // The first level uses the engine the fixture starts with; later ones need a restart.
    if (flown++ > 0) restart();
    prefs().setInt("SelectedLevel", static_cast<int>(level));
    registerGameScenes(engine(), content);
    ASSERT_TRUE(openGameplayScene(engine()));
    step(2);
    GameplayScript_Handler* controller = GameplayScript_Handler::instance.get();
    ASSERT_NE(controller, nullptr);
    int frames = 0;
    // While frames is 0 the loop waits for the cut scene to begin. The cap of 3600 steps ends it
    // if the scene never starts or never stops.
    for (int k = 0; k < 60 * 60 && (frames == 0 || controller->cutSceneRunning()); ++k) {
      step();
      if (!controller->cutSceneRunning()) continue;
      ++frames;
      engine::Camera* camera = engine::Camera::main(engine());
      ASSERT_NE(camera, nullptr);
      const glm::vec3 eye = camera->transform().position();
      engine::CameraSurroundings around;
      // Rebuilt on each frame, so that moving objects are tested where they stand now.
      around.refresh(engine(), std::nullopt);
      ASSERT_TRUE(around.roomAt(eye, 0.05f)) << "frame " << frames << " at " << eye.x << "," << eye.y << "," << eye.z;
      for (ParentObjectController* v : engine().findObjectsOfType<ParentObjectController>()) {
        const glm::vec3 middle = v->transform().position() + glm::vec3(0.0f, 0.8f, 0.0f);
        const glm::vec3 at = camera->worldToViewport(middle);
        // Inside the picture, x and y lie between 0 and 1. The z test is needed as well, because a
        // point behind the camera can still project into that range.
        ASSERT_TRUE(at.z > 0.0f && at.x > 0.0f && at.x < 1.0f && at.y > 0.0f && at.y < 1.0f)
            << v->gameObject().name() << " out of the picture at frame " << frames;
        // No wall or roof in front of it: the line to it ends on the vehicle itself.
        ASSERT_TRUE(around.clearLine(eye, middle, &v->gameObject()))
            << v->gameObject().name() << " hidden at frame " << frames << " from " << eye.x << "," << eye.y << "," << eye.z;
      }
    }
    // Guards against an empty pass: a cut scene that never started would have skipped every check
    // above.
    EXPECT_GT(frames, 60) << "the cut scene ran";
  }
  EXPECT_GT(flown, 0);
}

}  // namespace
