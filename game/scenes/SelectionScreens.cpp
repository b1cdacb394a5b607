#include "game/scenes/SelectionScreens.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/frontend/LevelLockCaption.h"
#include "game/frontend/MainMenuScriptHandler.h"
#include "game/scenes/MainMenuStyle.h"
#include "game/scenes/SpriteNames.h"
#include "game/scenes/UiNames.h"
#include "game/scenes/UiWidgets.h"
#include "game/state/PrefKeys.h"
#include "game/state/PrefKeys.h"

using namespace menu_style;

namespace {
// Tied to the 220 step and the -440 start in buildLevelSelection: five columns land at -440, -220,
// 0, 220 and 440, centred on the screen. Another column count needs another start value.
constexpr int kLevelColumns = 5;
}  // namespace

void buildModeSelection(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu,
                        const GameContent& content) {
  engine::GameObject& screen = makePanel(scene, canvas, UiNames::ModeSelectionScreen, kBackdrop, true);
  placeScreenTitleOnCompact(makeTitle(scene, screen, "ModeTitle", "Choose a mode"), nullptr);
  const int count = static_cast<int>(content.modes.size());
  // Modes past the highest unlocked one wear a lock badge and a greyed face: they cannot be played.
  const int unlocked = modesUnlockedOf(scene.engine().prefs().getInt(PrefKeys::ModesUnlocked, 0), count);
  // Wide enough for the longest mode name in the button's bold caption.
  const float spacing = 300.0f;
  const float first = -0.5f * spacing * static_cast<float>(count - 1);
  for (int m = 0; m < count; ++m) {
    const ModeDef& mode = content.modes[static_cast<std::size_t>(m)];
    const bool locked = m > unlocked;
    const glm::vec4 face = locked ? glm::vec4(glm::mix(glm::vec3(mode.colour), glm::vec3(kGrey), 0.7f), 1.0f) : mode.colour;
    auto& button = makeButton(scene, screen, UiNames::ModeButton + std::to_string(m), mode.name, kTop,
                              {first + spacing * static_cast<float>(m), 150.0f}, {276.0f, 90.0f}, face);
    // Upright, the modes stand in a column under the title.
    placeOnCompact(button.gameObject(),
                   engine::Placement::fixed(kTop, {0.0f, 130.0f + 104.0f * static_cast<float>(m)}, {276.0f, 90.0f}));
    if (locked) {
      makeBox(scene, button.gameObject(), "ModeLock" + std::to_string(m), kTopRight, {14.0f, -16.0f}, {52.0f, 52.0f},
              glm::vec4(1.0f))
          .sprite = SpriteNames::LockBadge;
    }
    bindOperation(button, menu, "selectMode", m);
    menu.UnLockedModeSprites.push_back(SpriteNames::mode(mode.name));
    menu.LockedModeSprite.push_back(SpriteNames::lockedMode(mode.name));
  }
  // The preview shows the mode last played (the first one on a first visit) until the player picks one.
  engine::Image& preview = makeBox(scene, screen, "SelectedModeImage", kCentre, {0.0f, 60.0f}, {360.0f, 200.0f},
                                   glm::vec4(1.0f));
  const int shown = std::clamp(scene.engine().prefs().getInt(PrefKeys::SelectedMode, 0), 0, std::max(0, count - 1));
  if (count > 0) {
    const std::string& name = content.modes[static_cast<std::size_t>(shown)].name;
    preview.sprite = shown > unlocked ? SpriteNames::lockedMode(name) : SpriteNames::mode(name);
  }
  menu.SelectedModeImage = preview;
  auto& confirm = makeButton(scene, screen, UiNames::ModeSelectButton, "Continue", kBottom, {0.0f, -50.0f},
                             {280.0f, 80.0f}, kGreen);
  placeOnCompact(confirm.gameObject(), engine::Placement::fixed(kBottom, {0.0f, -120.0f}, {280.0f, 80.0f}));
  bindOperation(confirm, menu, "showSelectionScene");
  // Nothing to confirm until a mode is chosen.
  confirm.setInteractable(false);
  menu.ModeSelectBtn = confirm;
  bindOperation(makeButton(scene, screen, "ModeBackButton", "Back", kBottomLeft, {30.0f, -30.0f}, {180.0f, 72.0f}),
                menu, "BackFromModeSelection");
  screen.setActive(false);
  menu.ModeSelectonScreen = screen;
}

void buildLevelSelection(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu,
                         const GameContent& content) {
  engine::GameObject& screen = makePanel(scene, canvas, UiNames::LevelSelection, kBackdrop, true);
  engine::Text& title = makeTitle(scene, screen, "LevelTitle", "Choose a level");
  engine::Text& coins = makeCoinBalance(scene, screen, UiNames::LevelCoins);
  menu.otherCoinsText.push_back(coins);
  placeScreenTitleOnCompact(title, coins.gameObject().parent());
  menu.WatchAdsLevelUnlockSprite = SpriteNames::VideoOffer;
  const int count = static_cast<int>(content.levels.size());
  for (int i = 0; i < count; ++i) {
    const int row = i / kLevelColumns;
    const int column = i % kLevelColumns;
    const glm::vec2 at{-440.0f + 220.0f * static_cast<float>(column), 150.0f + 170.0f * static_cast<float>(row)};
    auto& button = makeButton(scene, screen, UiNames::LevelButton + std::to_string(i), std::to_string(i + 1), kTop, at,
                              {180.0f, 140.0f}, kGreen);
    if (engine::GameObject* number = button.gameObject().child(0)) number->getComponent<engine::Text>()->fontSize = 48.0f;
    // Upright, three columns under the title and the balance; low, five closer ones.
    const glm::vec2 narrowAt{-164.0f + 164.0f * static_cast<float>(i % 3), 196.0f + 150.0f * static_cast<float>(i / 3)};
    const glm::vec2 lowAt{-336.0f + 168.0f * static_cast<float>(column), 110.0f + 134.0f * static_cast<float>(row)};
    placeOnCompact(button.gameObject(), engine::Placement::fixed(kTop, narrowAt, {150.0f, 130.0f}),
                   engine::Placement::fixed(kTop, lowAt, {150.0f, 120.0f}));
    bindOperation(button, menu, "selectLevel", i);
    // Child 1: the lock overlay, shown and with its button off until the selection opens the level or
    // offers it for a video. Its picture is the icon (a lock, or the video offer); the level's number
    // and a caption that says which stay readable on it.
    engine::Image& lock = makeBox(scene, button.gameObject(), UiNames::LevelLock + std::to_string(i), kCentre,
                                  {0.0f, 0.0f}, {180.0f, 140.0f}, kLock);
    lock.sprite = SpriteNames::Lock;
    auto* lockRect = lock.gameObject().getComponent<engine::UiRect>();
    lockRect->stretch();
    lockRect->blocksRaycasts = true;
    auto& unlock = lock.gameObject().addComponent<engine::Button>();
    unlock.setEnabled(false);
    makeText(scene, lock.gameObject(), UiNames::LevelLock + std::to_string(i) + "Number", std::to_string(i + 1), kTopLeft,
             {10.0f, 6.0f}, {56.0f, 44.0f}, 32.0f, glm::vec4(0.85f, 0.88f, 0.92f, 1.0f))
        .bold = true;
    engine::Text& caption = makeText(scene, lock.gameObject(), UiNames::LevelLock + std::to_string(i) + "Label", "Locked",
                                     kBottom, {0.0f, -8.0f}, {170.0f, 36.0f}, 22.0f);
    lock.gameObject().addComponent<LevelLockCaption>().caption = caption;
    menu.Levels.push_back(button.gameObject());
  }
  bindOperation(makeButton(scene, screen, "LevelBackButton", "Back", kBottomLeft, {30.0f, -30.0f}, {180.0f, 72.0f}),
                menu, "backFromLevelSelection");
  screen.setActive(false);
  menu.levelSelection = screen;
}
