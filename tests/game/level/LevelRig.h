#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsManager.h"
#include "game/content/GameContent.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/level/LevelModel_Handler.h"
#include "game/level/TimerScript.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/SceneTest.h"

namespace level_rig {

// A small game: one level per entry of `timeAloted` (0 = no countdown), each with a one-part crate far
// from the player, three guns, quick simulated rewarded videos (2 s) and no interstitials.
inline GameContent smallGame(const std::vector<float>& timeAloted) {
  GameContent c;
  VehicleDef crate;
  crate.name = "crate";
  PartDef lid;
  lid.name = "lid";
  lid.offset = {0.0f, 0.5f, 0.0f};
  crate.parts = {lid};
  c.vehicleTypes = {crate};
  for (std::size_t k = 0; k < timeAloted.size(); ++k) {
    LevelDef level;
    level.name = "Level " + std::to_string(k);
    level.playerSpawnPos = glm::vec3(0.0f, 0.0f, -10.0f);
    level.timeAloted = timeAloted[k];
    level.isTimeBasedLevel = timeAloted[k] > 0.0f;
    level.primaryObjective = "Wash crate " + std::to_string(k);
    LevelVehicleDef v;
    v.type = "crate";
    level.vehicles = {v};
    c.levels.push_back(level);
    c.rewardPerLevels.push_back(150 + 50 * static_cast<int32_t>(k));
    c.ObjectiveTexts.push_back("Objective " + std::to_string(k));
  }
  for (const char* name : {"Gun A", "Gun B", "Gun C"}) {
    StoreItemDef gun;
    gun.name = name;
    c.storeItems.push_back(gun);
  }
  c.costOfProduct = {0, 500, 1200};
  c.avatars.resize(1);
  c.modes.resize(1);
  c.ads.latency = 0.2f;
  c.ads.videoSeconds = 2.0f;
  // Interstitials are paced out of every test; a full-screen ad would take the presses.
  c.ads.count = 1.0e6f;
  return c;
}

// The gameplay scene of the real game, built from a small content, with its run-long singletons.
class LevelTest : public testing_support::SceneTest {
 protected:
  LevelTest() {
    // Both outlive scenes and runs; every test starts from a fresh app.
    TimerScript::canRunTimer = false;
    AdsManager::rewardedCompleted.clear();
  }
  ~LevelTest() override { AdsManager::rewardedCompleted.clear(); }

  // Stores "SelectedLevel" = level, registers the game's scenes and opens the gameplay scene. A second
  // start in one test restarts the app first (keeping the store), so each start has its own content.
  GameplayScript_Handler& start(const GameContent& game, int level, const GameRunSettings& settings = {}) {
    if (started_) restart();
    started_ = true;
    prefs().setInt("SelectedLevel", level);
    registerGameScenes(engine(), game, settings);
    EXPECT_TRUE(openGameplayScene(engine()));
    step();
    return controller();
  }
  // Presses the OK of the objective panel and of the controller's dialog, whichever is on top, as a
  // player does, until both are gone.
  void dismissIntro() {
    for (int i = 0; i < 10; ++i) {
      for (const char* name : {"ObjOkButton", "OkButton"}) {
        if (shown(name) && engine::clickByName(engine(), name)) break;
      }
      step();
      if (!shown("ObjOkButton") && !shown("OkButton")) return;
    }
    ADD_FAILURE() << "the level intro did not go away";
  }
  GameplayScript_Handler& controller() { return *GameplayScript_Handler::instance; }
  LevelModel_Handler& model() { return *controller().currentLevelModel; }
  TimerScript& timer() { return *model().timerScript; }

  bool shown(const std::string& name) { return engine().find(name) != nullptr; }
  void press(const std::string& name) {
    EXPECT_TRUE(engine::clickByName(engine(), name)) << name;
    step();
  }
  std::string text(const std::string& name) { return engine::readText(engine(), name).value_or("<none>"); }
  float timeScale() { return engine().time().timeScale(); }
  int events(const std::string& kind) { return static_cast<int>(engine().transcript().entries(kind).size()); }
  // The transcript has {"event":"panel","name":panel}.
  bool announced(const std::string& panel) {
    for (const auto& e : engine().transcript().entries("panel")) {
      if (e.value("name", "") == panel) return true;
    }
    return false;
  }
  // Reports the outcome and steps past the 2 s before the end panel.
  void endLevel(bool complete) {
    controller().levelFail_CompleteStatusEvent(complete);
    stepSeconds(2.1);
  }
  // Steps until `name` is shown or hidden, at most `cap` simulated seconds; true when it happened.
  bool stepUntilShown(const std::string& name, bool wanted, double cap = 30.0) {
    const double until = engine().time().unscaledTime() + cap;
    while (shown(name) != wanted && engine().time().unscaledTime() < until) step();
    return shown(name) == wanted;
  }

 private:
  bool started_ = false;
};

}  // namespace level_rig
