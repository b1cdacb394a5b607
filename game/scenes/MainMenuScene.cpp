#include "game/scenes/MainMenuScene.h"

#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/ButtonPop.h"
#include "game/frontend/MainMenuAvatarTint.h"
#include "game/frontend/MainMenuScriptHandler.h"
#include "game/frontend/QualityToggle.h"
#include "game/frontend/SelectionStoreHandler.h"
#include "game/rewards/AdType.h"
#include "game/scenes/FortuneWheelBuilder.h"
#include "game/scenes/LinkToast.h"
#include "game/scenes/LoadingPanel.h"
#include "game/scenes/MainMenuProfile.h"
#include "game/scenes/MainMenuStyle.h"
#include "game/scenes/MenuBackdrop.h"
#include "game/scenes/MoreSettingsBuilder.h"
#include "game/scenes/RewardedButtons.h"
#include "game/scenes/SelectionScreens.h"
#include "game/scenes/SpriteNames.h"
#include "game/scenes/StoreDisplay.h"
#include "game/scenes/UiNames.h"
#include "game/scenes/UiWidgets.h"
#include "game/state/SceneIndices.h"

using namespace menu_style;

namespace {

constexpr int kExitMenuOrder = 100;

void buildMainPanel(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu,
                    const GameContent& content) {
  // Clear: the yard of the menu's backdrop shows through the middle.
  engine::GameObject& panel = makePanel(scene, canvas, UiNames::MainMenuPanel, kClear, true);
  // Under the row of the profile card and the coin balance, which leave it too little room on a 4:3 screen.
  // Bold, with a dark rim: it crosses the shed, the hedge and the sky of the backdrop.
  engine::Text& title = makeText(scene, panel, "GameTitle", "washday", kTop, {0.0f, 140.0f}, {500.0f, 110.0f}, 88.0f, kGold);
  title.bold = true;
  title.outline = 5.0f;
  title.outlineColor = glm::vec4(0.1f, 0.12f, 0.3f, 1.0f);

  auto& info = makeButton(scene, panel, "PlayerInfoButton", "", kTopLeft, {30.0f, 30.0f}, {340.0f, 100.0f}, kCard);
  menu.playerInfoBtn = info.gameObject();
  engine::Image& avatar = makeBox(scene, info.gameObject(), "AvatarImage", {0.0f, 0.5f}, {10.0f, 0.0f},
                                  {80.0f, 80.0f}, content.avatars.empty() ? kGrey : content.avatars.front().colour);
  menu.avatar = avatar.gameObject();
  auto& tint = avatar.gameObject().addComponent<MainMenuAvatarTint>();
  for (int k = 0; k < static_cast<int>(content.avatars.size()); ++k) {
    tint.colours.emplace_back(avatarSpriteName(content, k), content.avatars[static_cast<std::size_t>(k)].colour);
  }
  menu.userinfo = makeText(scene, info.gameObject(), "UserInfoText", "Player", {0.0f, 0.5f}, {110.0f, 0.0f},
                           {220.0f, 60.0f}, 30.0f);

  menu.otherCoinsText.push_back(makeCoinBalance(scene, panel, UiNames::MainCoins));

  // Under the turning vehicle, above the row of small buttons.
  auto& play = makeButton(scene, panel, UiNames::PlayButton, "Play", kCentre, {0.0f, 160.0f}, {320.0f, 110.0f}, kGreen);
  bindOperation(play, menu, "ShowModeSelectionScreen");
  auto& pop = play.gameObject().addComponent<ButtonPop>();
  pop.upScale = {1.08f, 1.08f, 1.0f};
  pop.downScale = {1.0f, 1.0f, 1.0f};
  pop.time = 0.6f;
  pop.easeType = engine::Ease::InOutSine;

  bindOperation(makeButton(scene, panel, UiNames::DailyRewardButton, "Daily", kBottomLeft, {30.0f, -30.0f}),
                menu, "ShowDailyRewardPanel");
  auto& settings = makeButton(scene, panel, "SettingsButton", "Settings", kBottomRight, {-30.0f, -30.0f});
  bindOperation(settings, menu, "settingsDialougStatus", true);
  bindOperation(makeButton(scene, panel, "MoreAppsButton", "More games", kBottom, {-130.0f, -30.0f}),
                menu, "moreAppsButtonClicked");
  bindOperation(makeButton(scene, panel, "RateUsButton", "Rate us", kBottom, {130.0f, -30.0f}), menu, "rateUsApp");
  menu.mainMenu = panel;
}

// The main panel on a phone: upright, the profile over the balance and the small buttons in a grid of two
// columns; on its side (or with large text), Play higher and the bottom row narrower.
void placeMainPanelOnCompact(engine::GameObject& panel) {
  using engine::Placement;
  const glm::vec2 cell{236.0f, 76.0f};
  auto grid = [&](float column, int row) {
    return Placement::fixed(kBottom, {126.0f * column, -32.0f - 92.0f * static_cast<float>(row)}, cell);
  };
  const glm::vec2 low{190.0f, 70.0f};
  auto place = [&](const char* name, std::optional<Placement> narrow, std::optional<Placement> lowPlace) {
    if (engine::GameObject* o = panel.findChild(name)) placeOnCompact(*o, narrow, lowPlace);
  };
  place("PlayerInfoButton", Placement::fixed(kTopLeft, {20.0f, 20.0f}, {340.0f, 100.0f}), std::nullopt);
  place(UiNames::MainCoins, Placement::fixed(kTopRight, {-20.0f, 136.0f}, {240.0f, 70.0f}), std::nullopt);
  place("GameTitle", Placement::fixed(kTop, {0.0f, 236.0f}, {500.0f, 110.0f}),
        Placement::fixed(kTop, {0.0f, 134.0f}, {500.0f, 100.0f}));
  place(UiNames::PlayButton, std::nullopt, Placement::fixed(kCentre, {0.0f, 50.0f}, {320.0f, 110.0f}));
  place(UiNames::DailyRewardButton, grid(-1.0f, 0), Placement::fixed(kBottomLeft, {24.0f, -24.0f}, low));
  place("SettingsButton", grid(1.0f, 0), Placement::fixed(kBottomRight, {-24.0f, -24.0f}, low));
  place("MoreAppsButton", grid(-1.0f, 1), Placement::fixed(kBottom, {-106.0f, -24.0f}, low));
  place("RateUsButton", grid(1.0f, 1), Placement::fixed(kBottom, {106.0f, -24.0f}, low));
  place(UiNames::FortuneWheelButton, grid(-1.0f, 2),
        Placement::fixed(kBottomLeft, {24.0f, -110.0f}, {220.0f, 70.0f}));
  place(UiNames::FreeCoinsVideoButton, grid(1.0f, 2),
        Placement::fixed(kBottomRight, {-24.0f, -110.0f}, {220.0f, 70.0f}));
}

// The graphics tier button of the settings card, in the free place beside the second social link.
void buildQualityToggle(engine::Scene& scene, engine::GameObject& card, glm::vec2 anchor, glm::vec2 position) {
  auto& button = makeButton(scene, card, "QualityButton", "Graphics", anchor, position, {220.0f, 72.0f});
  auto& toggle = button.gameObject().addComponent<QualityToggle>();
  toggle.button = button;
  toggle.label = button.gameObject().child(0)->getComponent<engine::Text>();
  bindOperation(button, toggle, "toggleQuality");
}

// A row of the settings card: the setting's name on the left, its toggle icon on the right.
engine::Image& settingToggle(engine::Scene& scene, engine::GameObject& card, MainMenuScriptHandler& menu,
                             const std::string& name, const std::string& label, const std::string& operation, float y) {
  makeText(scene, card, name + "Caption", label, kTop, {-110.0f, y}, {300.0f, 72.0f}, 32.0f).horizontalAlign =
      engine::HorizontalAlign::Left;
  // The default button blue: the icon draws its tick or cross in white on it.
  auto& toggle = makeButton(scene, card, name, "", kTop, {150.0f, y}, {72.0f, 72.0f});
  bindOperation(toggle, menu, operation);
  auto* icon = toggle.gameObject().getComponent<engine::Image>();
  icon->sprite = menu.audioOn;
  return *icon;
}

engine::Button& linkButton(engine::Scene& scene, engine::GameObject& card, const std::string& name,
                           const std::string& label, float x) {
  auto& button = makeButton(scene, card, name, label, kBottom, {x, -92.0f}, {180.0f, 72.0f});
  if (engine::GameObject* caption = button.gameObject().child(0)) caption->getComponent<engine::Text>()->fontSize = 22.0f;
  return button;
}

void buildSettings(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu,
                   const GameContent& content) {
  engine::GameObject& dialog = makePanel(scene, canvas, "SettingsDialog", kDim, true);
  engine::GameObject& card = keepWhole(
      makeBox(scene, dialog, "SettingsCard", kCentre, {0.0f, 0.0f}, {640.0f, 520.0f}, kCard).gameObject());
  makeTitle(scene, card, "SettingsTitle", "Settings", 24.0f, 600.0f);
  menu.audioOn = SpriteNames::AudioOn;
  menu.audioOff = SpriteNames::AudioOff;
  menu.musicButton = settingToggle(scene, card, menu, "MusicButton", "Music", "MusicToggle", 104.0f);
  menu.soundButton = settingToggle(scene, card, menu, "SoundButton", "Sound", "SoundToggle", 188.0f);
  bindOperation(linkButton(scene, card, "PrivacyButton", "Privacy", -200.0f), menu, "OnPrivacyBtnClick");
  bindOperation(linkButton(scene, card, "FacebookButton", content.links.fbLinkLabel, 0.0f), menu, "facebookLink");
  bindOperation(linkButton(scene, card, "GPlusButton", content.links.gPlusLinkLabel, 200.0f), menu, "gPlusLink");
  buildQualityToggle(scene, card, kTop, {-125.0f, 272.0f});
  bindOperation(makeButton(scene, card, "SettingsCloseButton", "Close", kBottom, {0.0f, -8.0f}, {220.0f, 72.0f}), menu,
                "settingsDialougStatus", false);
  dialog.setActive(false);
  menu.settingsDialoug = dialog;
}

// Upright, the settings card is a narrow column: each toggle on its row, then every button a row of its
// own under them, so none has to shrink below a finger.
void placeSettingsCardOnCompact(engine::GameObject& card) {
  using engine::Placement;
  auto place = [&](const char* name, Placement narrow) {
    if (engine::GameObject* o = card.findChild(name)) placeOnCompact(*o, narrow);
  };
  placeOnCompact(card, Placement::fixed(kCentre, {0.0f, 0.0f}, {470.0f, 780.0f}));
  place("SettingsTitle", Placement{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, {-40.0f, 68.0f}});
  float y = 104.0f;
  for (const char* toggle : {"MusicButton", "SoundButton"}) {
    place((std::string(toggle) + "Caption").c_str(), Placement::fixed(kTop, {-60.0f, y}, {260.0f, 72.0f}));
    place(toggle, Placement::fixed(kTop, {150.0f, y}, {72.0f, 72.0f}));
    y += 84.0f;
  }
  for (const char* button : {"QualityButton", "MoreSettingsButton", "PrivacyButton", "FacebookButton", "GPlusButton"}) {
    place(button, Placement::fixed(kTop, {0.0f, y}, {300.0f, 72.0f}));
    y += 84.0f;
  }
}

// Child 6 of "Canvas"; its children 1 and 2 are the yes and no buttons the ad manager wires. It has a
// canvas of its own so it sits above the wheel, the daily reward and every popup built after it.
void buildExitMenu(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu) {
  engine::GameObject& exit = makePanel(scene, canvas, UiNames::ExitMenu, kDim, true);
  raiseAbove(exit, kExitMenuOrder);
  // The card behind; the question after the two buttons, so the buttons keep their child indices.
  keepWhole(makeBox(scene, exit, "ExitMenuCard", kCentre, {0.0f, 0.0f}, {580.0f, 300.0f}, kCard).gameObject());
  auto& yes = makeButton(scene, exit, "ExitYesButton", "Yes", kCentre, {-140.0f, 60.0f}, {220.0f, 70.0f}, kRed);
  auto& no = makeButton(scene, exit, UiNames::ExitNoButton, "No", kCentre, {140.0f, 60.0f}, {220.0f, 70.0f}, kGreen);
  engine::Text& question =
      makeText(scene, exit, "ExitMenuText", "Leave the game?", kCentre, {0.0f, -60.0f}, {520.0f, 70.0f}, 44.0f, kGold);
  // Upright, the card shrinks to the screen; the buttons and the question keep inside it.
  placeOnCompact(yes.gameObject(), engine::Placement::fixed(kCentre, {-112.0f, 60.0f}, {196.0f, 76.0f}));
  placeOnCompact(no.gameObject(), engine::Placement::fixed(kCentre, {112.0f, 60.0f}, {196.0f, 76.0f}));
  placeOnCompact(question.gameObject(), engine::Placement::fixed(kCentre, {0.0f, -60.0f}, {440.0f, 70.0f}));
  exit.setActive(false);
  menu.exitMenu = exit;
}

// The rewards of the menu: the fortune wheel and its open button, the free-coins video on the main
// panel, and the video offer on each level's lock overlay. They join the canvas after the panels whose
// child indices others rely on.
void buildMenuRewards(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu,
                      const GameContent& content) {
  engine::GameObject& wheel = buildFortuneWheel(scene, canvas, content);
  engine::Text& wheelCoins = makeCoinBalance(scene, wheel, "WheelCoins");
  menu.otherCoinsText.push_back(wheelCoins);
  if (engine::GameObject* title = wheel.findChild("WheelTitleText")) {
    placeScreenTitleOnCompact(*title->getComponent<engine::Text>(), wheelCoins.gameObject().parent());
  }
  if (engine::GameObject* panel = menu.mainMenu.get()) {
    buildFortuneWheelOpenButton(scene, *panel, wheel, kBottomLeft, {30.0f, -120.0f});
    buildFreeCoinsButton(scene, *panel, content, kBottomRight, {-30.0f, -120.0f});
  }
  for (const auto& level : menu.Levels) {
    engine::GameObject* overlay = level ? level->child(1) : nullptr;
    if (auto* button = overlay ? overlay->getComponent<engine::Button>() : nullptr) {
      attachRewardedBtn(*button, AdType::LevelUnlock, content);
    }
  }
}

// A page named by its settings label, for the toast: "News page" -> "the news page".
std::string pageNamed(std::string label) {
  for (char& c : label) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool saysPage = label.size() >= 4 && label.compare(label.size() - 4, 4, "page") == 0;
  return "the " + label + (saysPage ? "" : " page");
}

// Every button that leads out of the game says what it did.
void watchLinkButtons(engine::Scene& scene, engine::GameObject& canvas, const GameContent& content) {
  // Under the title, over the yard: the menu's buttons fill the bottom of the screen.
  LinkToast& toast = buildLinkToast(scene, kTop, {0.0f, 262.0f});
  const std::pair<const char*, std::string> links[] = {
      {"RateUsButton", "the rating page"},
      {"MoreAppsButton", "the more-games page"},
      {"PrivacyButton", "the privacy policy"},
      {"FacebookButton", pageNamed(content.links.fbLinkLabel)},
      {"GPlusButton", pageNamed(content.links.gPlusLinkLabel)},
  };
  for (const auto& [name, page] : links) {
    engine::GameObject* object = canvas.findChild(name);
    if (auto* button = object ? object->getComponent<engine::Button>() : nullptr) toast.watch(*button, page);
  }
}

}  // namespace

void buildMainMenuScene(engine::Scene& scene, const GameContent& content) {
  buildRunSingletons(scene, content);

  // The controller is the menu's first script, so its first frame hooks the daily-reward panel before
  // the panel's own first frame.
  engine::GameObject& controllerObject = scene.createObject(UiNames::MainMenuController);
  auto& menu = controllerObject.addComponent<MainMenuScriptHandler>();
  menu.privacyPolicyLink = content.links.privacyPolicy;
  menu.storePagePrefix = content.links.storePagePrefix;

  engine::GameObject& canvas = makeCanvas(scene, "Canvas");
  buildMainPanel(scene, canvas, menu, content);       // 0
  buildSettings(scene, canvas, menu, content);        // 1
  buildModeSelection(scene, canvas, menu, content);   // 2
  buildStore(scene, canvas, menu, content);           // 3 (and the 3D row outside the canvas)
  buildLevelSelection(scene, canvas, menu, content);  // 4
  const int gameplay = scene.engine().scenes().buildIndexOf(SceneIndices::kGameplayName);
  menu.loadingImage = buildLoadingPanel(scene, canvas, content, gameplay);  // 5
  buildExitMenu(scene, canvas, menu);                                       // 6
  engine::GameObject& notEnough = buildNotEnoughCoinsPopup(scene, canvas);
  if (engine::GameObject* display = menu.selectionScene.get()) {
    if (auto* store = display->getComponent<SelectionStoreHandler>()) store->notEnoughCoins = notEnough;
  }
  buildDailyRewardPanel(scene, canvas, menu, content);
  buildMenuRewards(scene, canvas, menu, content);
  buildProfilePopup(scene, canvas, menu, content);
  if (engine::GameObject* card = canvas.findChild("SettingsCard")) {
    buildMoreSettings(scene, canvas, *card, {125.0f, 272.0f});
    placeSettingsCardOnCompact(*card);
  }
  if (engine::GameObject* panel = menu.mainMenu.get()) {
    buildMenuBackdrop(scene, content, *panel);
    placeMainPanelOnCompact(*panel);
  }
  watchLinkButtons(scene, canvas, content);
}
