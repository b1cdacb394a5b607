#pragma once

#include <chrono>
#include <ctime>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/SimulatedWallClock.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiSystem.h"
#include "game/content/GameContent.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/SceneTest.h"

namespace frontend_test {

// Four levels, three store items (0, 300, 600 coins), three avatars, two modes, a quick loading bar.
inline GameContent menuContent() {
  GameContent c;
  c.levels.resize(4);
  c.rewardPerLevels = {100, 150, 200, 250};
  c.ObjectiveTexts = {"a", "b", "c", "d"};
  c.storeItems.resize(3);
  c.costOfProduct = {0, 300, 600};
  c.avatars = {AvatarDef{"Ann", {0.9f, 0.3f, 0.3f, 1.0f}, "A"}, AvatarDef{"Bo", {0.3f, 0.9f, 0.3f, 1.0f}, "B"},
               AvatarDef{"Cy", {0.3f, 0.3f, 0.9f, 1.0f}, "C"}};
  c.modes = {ModeDef{"Classic", {0.2f, 0.5f, 0.9f, 1.0f}}, ModeDef{"Rush", {0.9f, 0.5f, 0.2f, 1.0f}}};
  c.loadingPanel.addition = 0.5f;
  c.dailyRewards.prizes = {50, 75, 100, 150, 200, 0, 500};
  return c;
}

// The game's real build list (splash, menu, gameplay) over small content, opened at the main menu.
class MenuTest : public testing_support::SceneTest {
 protected:
  // Opens the main menu (build index 1) and lets its first frames run.
  void openMenu() {
    if (engine().scenes().buildCount() == 0) registerGameScenes(engine(), content_);
    engine().scenes().openNow(1);
    step(2);
  }
  // A returning player: a name stored, the daily window (if it opened) closed.
  void openNamedMenu(const std::string& name = "Ann") {
    prefs().setString("text", name);
    openMenu();
    if (shown("DailyRewardWindow")) press("CloseDailyRewardButton");
  }
  void restartAndOpenMenu() {
    restart();
    openMenu();
  }
  bool shown(const std::string& name) { return engine().find(name) != nullptr; }
  bool press(const std::string& name) {
    const bool pressed = engine::clickByName(engine(), name);
    step();
    return pressed;
  }
  std::string text(const std::string& name) { return engine::readText(engine(), name).value_or("<none>"); }
  engine::SimulatedWallClock& wallClock() {
    return static_cast<engine::SimulatedWallClock&>(*engine().services().wallClock);
  }
  // Sets the wall clock to a local date at noon.
  void setDate(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    wallClock().set(std::chrono::system_clock::from_time_t(std::mktime(&tm)));
  }
  // Types a name into the profile popup's field and ends the edit with Enter.
  void typeName(const std::string& name) {
    auto* field = engine::findInputField(engine(), "NameField");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(engine().system<engine::UiSystem>()->focus(*field));
    field->setText("");
    engine().input().typeText(name);
    step();
    engine().input().pressKey(engine::Key::Enter);
    step();
    engine().input().releaseKey(engine::Key::Enter);
    step();
  }
  void pressBack() {
    engine().input().pressKey(engine::Key::Escape);
    step();
    engine().input().releaseKey(engine::Key::Escape);
    step();
  }
  int coins() { return prefs().getInt("TotalCoinsEarned", 0); }

  GameContent content_ = menuContent();
};

}  // namespace frontend_test
