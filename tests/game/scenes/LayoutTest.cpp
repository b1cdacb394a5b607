// Every panel of the shipped game as a player sees it, at a wide and a 4:3 window, on phones upright and on
// their side, a tablet, and with large text: no two widgets side by side under one parent cover each
// other's text, and nothing that shows text or takes a press lies off the screen. On the touch screens the
// main menu's and the yard's controls are a finger wide and apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/settings/PlayerSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/content/ContentLoader.h"
#include "game/level/TimerScript.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/SceneTest.h"

namespace {

struct Screen {
  const char* name;
  glm::ivec2 pixels;
  // Pixels per point (CSS pixel on a page).
  float density = 1.0f;
  float textScale = 1.0f;
  // A touch screen: a control is at least a finger wide, with room between two.
  bool touch = false;
};
const Screen kScreens[] = {
    {"1280x720", {1280, 720}},
    {"800x600", {800, 600}},
    {"phone upright 390x844", {1170, 2532}, 3.0f, 1.0f, true},
    {"phone on its side 844x390", {2532, 1170}, 3.0f, 1.0f, true},
    {"tall phone 360x780", {720, 1560}, 2.0f, 1.0f, true},
    {"tablet 820x1180", {1640, 2360}, 2.0f, 1.0f, true},
    {"1280x720 at 150 % text", {1280, 720}, 1.0f, 1.5f},
    {"800x600 at 150 % text", {800, 600}, 1.0f, 1.5f},
    {"1280x720 at 200 % text", {1280, 720}, 1.0f, 2.0f},
};
// In points: a finger's width, and the room between two controls.
constexpr float kFingerPoints = 48.0f;
constexpr float kGapPoints = 8.0f;

bool hasText(const engine::GameObject& o) {
  const auto* t = o.getComponent<engine::Text>();
  return t && t->enabled() && !t->text.empty();
}

// A widget that shows words or takes a press: a text, a button, or a box with a text of its own inside.
bool isTextBox(const engine::GameObject& o) {
  if (hasText(o) || o.getComponent<engine::Button>()) return true;
  for (const engine::GameObject* c : o.children()) {
    if (c->activeSelf() && hasText(*c)) return true;
  }
  return false;
}

bool overlap(const engine::CanvasRect& a, const engine::CanvasRect& b) {
  constexpr float kTouch = 0.5f;
  return a.min.x + kTouch < b.max.x && b.min.x + kTouch < a.max.x && a.min.y + kTouch < b.max.y &&
         b.min.y + kTouch < a.max.y;
}

bool inside(const engine::CanvasRect& r, const engine::CanvasRect& screen) {
  constexpr float kSlack = 0.5f;
  return r.min.x >= screen.min.x - kSlack && r.min.y >= screen.min.y - kSlack && r.max.x <= screen.max.x + kSlack &&
         r.max.y <= screen.max.y + kSlack;
}

// Fills its parent: a layer (a button's caption, a lock overlay, a panel), stacked on purpose.
bool fillsParent(const engine::UiElement& e, const std::vector<engine::UiElement>& all) {
  const engine::UiRect* parent = e.rect->parentRect();
  if (!parent) return true;
  for (const auto& p : all) {
    if (p.rect == parent) return glm::all(glm::lessThan(glm::abs(p.area.min - e.area.min), glm::vec2(0.01f))) &&
                                  glm::all(glm::lessThan(glm::abs(p.area.max - e.area.max), glm::vec2(0.01f)));
  }
  return false;
}

std::string describe(const engine::UiElement& e) {
  std::ostringstream out;
  out << e.rect->gameObject().name() << " (" << e.area.min.x << "," << e.area.min.y << " to " << e.area.max.x << ","
      << e.area.max.y << ")";
  return out.str();
}

class LayoutTest : public testing_support::SceneTest {
 protected:
  LayoutTest() {
    TimerScript::canRunTimer = false;
    ContentResult loaded = loadContentFile(WASHDAY_SOURCE_DIR "/content/game.json");
    EXPECT_TRUE(loaded.ok());
    if (loaded.ok()) content_ = loaded.value();
    // No interstitial between the presses.
    content_.ads.count = 1.0e6f;
  }

  void registerScenes() {
    if (engine().scenes().buildCount() == 0) registerGameScenes(engine(), content_);
  }
  bool press(const std::string& name) {
    const bool pressed = engine::clickByName(engine(), name);
    step(2);
    return pressed;
  }
  void pressBack() {
    engine().input().pressKey(engine::Key::Escape);
    step();
    engine().input().releaseKey(engine::Key::Escape);
    step();
  }

  void showOn(const Screen& screen) {
    engine().setScreenSize(screen.pixels);
    engine().setScreenDensity(screen.density);
    engine().setUiZoom(engine::uiZoomForTextScale(screen.textScale));
    engine::sizeCanvases(engine());
  }

  // Checks what is on screen now, at every screen size; with `touch`, also that on a touch screen every
  // control a finger can reach is a finger wide and clear of the others.
  void checkLayout(const std::string& state, bool touch = false) {
    for (const Screen& screen : kScreens) {
      showOn(screen);
      const std::vector<engine::UiElement> all = engine::collectUiElements(engine());
      if (touch && screen.touch) checkTouchTargets(state + " at " + screen.name, all, screen.density);
      std::vector<const engine::UiElement*> boxes;
      for (const auto& e : all) {
        if (isTextBox(e.rect->gameObject())) boxes.push_back(&e);
      }
      for (const auto* e : boxes) {
        EXPECT_TRUE(inside(e->area, e->canvas->rect()))
            << state << " at " << screen.name << ": " << describe(*e) << " is not inside the screen";
      }
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
          const engine::UiElement& a = *boxes[i];
          const engine::UiElement& b = *boxes[j];
          if (a.rect->parentRect() != b.rect->parentRect() || a.canvas != b.canvas) continue;
          if (fillsParent(a, all) && fillsParent(b, all)) continue;
          EXPECT_FALSE(overlap(a.area, b.area))
              << state << " at " << screen.name << ": " << describe(a) << " overlaps " << describe(b);
        }
      }
    }
  }

  static void checkTouchTargets(const std::string& where, const std::vector<engine::UiElement>& all, float density) {
    std::vector<const engine::UiElement*> controls;
    for (const auto& e : all) {
      engine::Component* handler = engine::pointerHandler(*e.rect);
      if (!handler || &handler->gameObject() != &e.rect->gameObject()) continue;
      const int hit = engine::hitTest(all, e.area.center());
      if (hit < 0 || engine::pointerHandler(*all[static_cast<std::size_t>(hit)].rect) != handler) continue;
      controls.push_back(&e);
    }
    EXPECT_FALSE(controls.empty()) << where;
    auto points = [&](const engine::UiElement& e, float units) { return units * e.canvas->scaleFactor() / density; };
    for (const auto* e : controls) {
      const glm::vec2 size = e->area.size();
      EXPECT_GE(points(*e, std::min(size.x, size.y)), kFingerPoints - 0.01f)
          << where << ": " << describe(*e) << " is smaller than a finger";
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const engine::CanvasRect& a = controls[i]->area;
        const engine::CanvasRect& b = controls[j]->area;
        const float gap = std::max({b.min.x - a.max.x, a.min.x - b.max.x, b.min.y - a.max.y, a.min.y - b.max.y});
        EXPECT_GE(points(*controls[i], gap), kGapPoints - 0.01f)
            << where << ": " << describe(*controls[i]) << " and " << describe(*controls[j]) << " are too close";
      }
    }
  }

  GameContent content_;
};

TEST_F(LayoutTest, EveryMenuPanelFitsTheScreenWithoutOverlaps) {
  registerScenes();
  engine().scenes().openNow(1);
  step(3);
  ASSERT_TRUE(engine().find("AvatarPopup"));
  checkLayout("first start: profile popup", true);

  restart();
  prefs().setString("text", "Bubbles the Brave");
  registerScenes();
  engine().scenes().openNow(1);
  step(3);
  if (engine().find("DailyRewardWindow")) {
    checkLayout("daily reward", true);
    ASSERT_TRUE(press("CloseDailyRewardButton"));
  }
  checkLayout("main menu", true);
  // `touch`: the screen keeps its controls a finger wide on phones.
  struct Visit {
    const char* open;
    const char* state;
    const char* close;
    bool touch;
  } visits[] = {
      {"SettingsButton", "settings", "SettingsCloseButton", true},
      {"FortuneWheelButton", "fortune wheel", "CloseWheelButton", true},
      {"DailyRewardButton", "daily reward", "CloseDailyRewardButton", true},
      {"PlayerInfoButton", "profile", "AvatarOkButton", true},
      {"RateUsButton", "link toast", "", true},
  };
  for (const Visit& v : visits) {
    ASSERT_TRUE(press(v.open)) << v.open;
    checkLayout(v.state, v.touch);
    if (*v.close) press(v.close);
    ASSERT_TRUE(engine().find("PlayButton")) << "back on the main menu after " << v.state;
  }
  // Every page of the More settings card.
  ASSERT_TRUE(press("SettingsButton"));
  ASSERT_TRUE(press("MoreSettingsButton"));
  for (const char* tab : {"ControlsTab", "PlayTab", "SoundTab", "DisplayTab"}) {
    ASSERT_TRUE(press(tab)) << tab;
    checkLayout(std::string("more settings, ") + tab, true);
  }
  // On a phone the controls table shows the pad's columns in place of the keys'.
  showOn(kScreens[2]);
  ASSERT_TRUE(press("ControlsTab"));
  ASSERT_TRUE(press("BindingDeviceButton"));
  checkLayout("more settings, the pad's columns", true);
  ASSERT_TRUE(press("MoreSettingsCloseButton"));
  ASSERT_TRUE(press("SettingsCloseButton"));
  ASSERT_TRUE(engine().find("PlayButton")) << "back on the main menu after the More settings card";

  pressBack();
  ASSERT_TRUE(engine().find("ExitNoButton"));
  checkLayout("exit menu", true);
  ASSERT_TRUE(press("ExitNoButton"));

  const char* path[][2] = {
      {"PlayButton", "mode selection"},        {"ModeButton1", "a locked mode"},
      {"ModeButton0", "the open mode"},        {"ModeSelectButton", "store, the owned first item"},
      {"StoreRightButton", "store, an item for sale"}, {"BuyPlayerButton", "not enough coins"},
      {"NotEnoughCoinsOkButton", "store again"},        {"StoreLeftButton", "store, back at the first item"},
      {"SelectPlayerButton", "level selection"},       {"LevelButton0", "loading"},
  };
  for (const auto& [button, state] : path) {
    ASSERT_TRUE(press(button)) << button;
    // The store's camera glides for two seconds; look once it has arrived.
    stepSeconds(2.5);
    checkLayout(state, std::string(state) != "not enough coins");
  }
}

TEST_F(LayoutTest, EveryPanelOfALevelFitsTheScreenWithoutOverlaps) {
  // A lone car, three vehicles, a countdown with a cut scene, a checklist, a bus.
  for (int level : {0, 1, 4, 5, 9}) {
    if (level > 0) restart();
    prefs().setInt("SelectedLevel", level);
    registerScenes();
    ASSERT_TRUE(openGameplayScene(engine()));
    step(3);
    const std::string at = "level " + std::to_string(level) + ": ";
    // The cut scene, the tip and the objective, in whatever order the level opens them (a cut scene
    // offers its Skip halfway through).
    for (int waits = 0; waits < 40 && !engine().find("FireButton"); ++waits) {
      for (const char* dialog : {"SkipButton", "ObjOkButton", "OkButton"}) {
        if (!engine().find(dialog)) continue;
        checkLayout(at + "before pressing " + dialog);
        press(dialog);
        break;
      }
      stepSeconds(0.25);
    }
    ASSERT_TRUE(engine().find("FireButton")) << at << "the controls are back";
    checkLayout(at + "play", true);
    if (engine::GameObject* tasks = engine().find("TaskCard")) {
      // The checklist leaves the yard in view: a tenth of a 1280x720 screen at most.
      showOn(kScreens[0]);
      const engine::UiRect* rect = tasks->getComponent<engine::UiRect>();
      const glm::vec2 card = rect->screenRect().size();
      const glm::vec2 screen = rect->canvas()->rect().size();
      EXPECT_LE(card.x * card.y, 0.1f * screen.x * screen.y) << at << "the task list covers " << card.x << "x" << card.y;
    }
    engine::GameObject* hud = engine().find("HUD");
    ASSERT_NE(hud, nullptr);
    for (const char* panel : {"PausePanel", "completeScreen", "failedScreen", "RateUsPopup"}) {
      engine::GameObject* p = hud->findChild(panel);
      ASSERT_NE(p, nullptr) << panel;
      p->setActive(true);
      step();
      checkLayout(at + panel, true);
      p->setActive(false);
    }
  }
}

// The level's two opening cards: one states the task, the other the level's tip.
TEST(ShippedLevelTexts, TheTaskAndTheTipOfALevelSayDifferentThings) {
  ContentResult loaded = loadContentFile(WASHDAY_SOURCE_DIR "/content/game.json");
  ASSERT_TRUE(loaded.ok());
  const GameContent& c = loaded.value();
  ASSERT_EQ(c.ObjectiveTexts.size(), c.levels.size());
  for (std::size_t i = 0; i < c.levels.size(); ++i) {
    const std::string& task = c.ObjectiveTexts[i];
    const std::string& tip = c.levels[i].primaryObjective;
    EXPECT_NE(task, tip) << "level " << i;
    EXPECT_EQ(tip.find(task), std::string::npos) << "level " << i << ": the tip repeats the task";
  }
}

}  // namespace
