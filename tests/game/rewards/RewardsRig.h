#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/LocalDateTime.h"
#include "engine/services/SimulatedWallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RunServices.h"
#include "game/frontend/MainMenuScriptHandler.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/rewards/TimerForSpin.h"
#include "game/scenes/FortuneWheelBuilder.h"
#include "game/scenes/RunSingletons.h"
#include "game/scenes/UiWidgets.h"
#include "game/state/StoreScriptHandler.h"
#include "tests/game/ads/AdsRig.h"

// A main-menu-like scene: the run singletons (wallet, sound, ads, analytics) and the fortune wheel panel
// with its opening button, on a wall clock that the test sets (it survives restart()).
class RewardsRig : public AdsRig {
 protected:
  RewardsRig() {
    GameplayScript_Handler::instance.reset();
    MainMenuScriptHandler::mmsh.reset();
    content.freeSpin = {0, 30, 0};
    content.wheel.coinRewards = {0, 50, 100, 150, 200, 300, 500, 1000};
    setClock(kStart);
  }

  static inline const engine::WallTime kStart = *engine::parseLocalDateTime("2026-03-10 12:00:00");

  engine::SimulatedWallClock& clock() {
    return dynamic_cast<engine::SimulatedWallClock&>(*engine().services().wallClock);
  }
  void setClock(engine::WallTime t) { clock().set(t); }

  // Opens the menu-like scene; `extra` adds objects to it. Ads settle first, with the wall clock put back
  // to where it was, so a test's times are exact.
  void openMenu(const std::string& adsMode = "fill", const std::function<void(engine::Scene&)>& extra = {}) {
    const engine::WallTime before = clock().now();
    // The run's services are set up once, before its first scene.
    if (!AdsManager::Instance) setUpRunServices(engine(), content, adsMode, {}, 7);
    open([&](engine::Scene& s) {
      buildRunSingletons(s, content);
      engine::GameObject& canvas = makeCanvas(s, "Canvas");
      engine::GameObject& panel = buildFortuneWheel(s, canvas, content);
      buildFortuneWheelOpenButton(s, canvas, panel, {0.5f, 1.0f}, {0.0f, -60.0f});
      if (extra) extra(s);
    });
    stepSeconds(kSettleSeconds);
    setClock(before);
  }
  // A restart of the game at wall-clock time t, back in the menu.
  void restartAt(engine::WallTime t, const std::string& adsMode = "fill") {
    AdsManager::rewardedCompleted.clear();
    AdsManager::rewardedNotCompleted.clear();
    restart();
    setClock(t);
    openMenu(adsMode);
  }

  bool press(const std::string& name) { return engine::clickByName(engine(), name); }
  // Opens the wheel panel and lets the timer decide on its first frame.
  void openWheel() {
    ASSERT_TRUE(press("FortuneWheelButton"));
    step(2);
  }
  bool shown(const std::string& name) { return engine().find(name) != nullptr; }
  std::string text(const std::string& name) {
    engine::GameObject* object = engine().find(name);
    engine::Text* t = object ? object->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<missing " + name + ">";
  }
  bool spinUsable() {
    engine::GameObject* object = engine().find("SpinButton");
    return object && object->getComponent<engine::Button>()->interactable();
  }
  int balance() { return prefs().getInt("TotalCoinsEarned", 0); }
};
