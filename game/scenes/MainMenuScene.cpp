#include "game/scenes/MainMenuScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/ButtonPop.h"
#include "game/frontend/MainMenuScriptHandler.h"
#include "game/frontend/QualityToggle.h"
#include "game/frontend/SelectionStoreHandler.h"
#include "game/rewards/AdType.h"
#include "game/scenes/FortuneWheelBuilder.h"
#include "game/scenes/LoadingPanel.h"
#include "game/scenes/MainMenuAvatarTint.h"
#include "game/scenes/MainMenuProfile.h"
#include "game/scenes/MainMenuStyle.h"
#include "game/scenes/RewardedButtons.h"
#include "game/scenes/SelectionScreens.h"
#include "game/scenes/StoreDisplay.h"
#include "game/scenes/UiNames.h"
#include "game/scenes/UiWidgets.h"

using namespace menu_style;

namespace {

const char* const kGameplay = "Gameplay";

void buildMainPanel(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu,
                    const GameContent& content) {
  engine::GameObject& panel = makePanel(scene, canvas, UiNames::MainMenuPanel, kBackdrop, true);
  makeText(scene, panel, "GameTitle", "washday", kTop, {0.0f, 60.0f}, {900.0f, 120.0f}, 96.0f, kGold);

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

  auto& play = makeButton(scene, panel, UiNames::PlayButton, "Play", kCentre, {0.0f, 60.0f}, {320.0f, 110.0f}, kGreen);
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

// The graphics tier button of the settings card, in the free place beside the second social link.
void buildQualityToggle(engine::Scene& scene, engine::GameObject& card, glm::vec2 anchor, glm::vec2 position) {
  auto& button = makeButton(scene, card, "QualityButton", "Graphics", anchor, position);
  auto& toggle = button.gameObject().addComponent<QualityToggle>();
  toggle.button = button;
  toggle.label = button.gameObject().child(0)->getComponent<engine::Text>();
  bindOperation(button, toggle, "toggleQuality");
}

void buildSettings(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu) {
  engine::GameObject& dialog = makePanel(scene, canvas, "SettingsDialog", kDim, true);
  engine::GameObject& card = makeBox(scene, dialog, "SettingsCard", kCentre, {0.0f, 0.0f}, {640.0f, 520.0f}, kCard)
                                 .gameObject();
  makeText(scene, card, "SettingsTitle", "Settings", kTop, {0.0f, 24.0f}, {600.0f, 60.0f}, 44.0f, kGold);
  menu.audioOn = "audio-on-tick";
  menu.audioOff = "audio-off-cross";
  auto& music = makeButton(scene, card, "MusicButton", "Music", kTop, {-140.0f, 120.0f});
  bindOperation(music, menu, "MusicToggle");
  menu.musicButton = music.gameObject().getComponent<engine::Image>();
  auto& sound = makeButton(scene, card, "SoundButton", "Sound", kTop, {140.0f, 120.0f});
  bindOperation(sound, menu, "SoundToggle");
  menu.soundButton = sound.gameObject().getComponent<engine::Image>();
  bindOperation(makeButton(scene, card, "PrivacyButton", "Privacy", kTop, {-140.0f, 230.0f}), menu,
                "OnPrivacyBtnClick");
  bindOperation(makeButton(scene, card, "FacebookButton", "Social 1", kTop, {140.0f, 230.0f}), menu, "facebookLink");
  bindOperation(makeButton(scene, card, "GPlusButton", "Social 2", kTop, {140.0f, 330.0f}), menu, "gPlusLink");
  buildQualityToggle(scene, card, kTop, {-140.0f, 330.0f});
  bindOperation(makeButton(scene, card, "SettingsCloseButton", "Close", kBottom, {0.0f, -30.0f}), menu,
                "settingsDialougStatus", false);
  dialog.setActive(false);
  menu.settingsDialoug = dialog;
}

// Child 6 of "Canvas"; its children 1 and 2 are the yes and no buttons the ad manager wires.
void buildExitMenu(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu) {
  engine::GameObject& exit = makePanel(scene, canvas, UiNames::ExitMenu, kDim, true);
  makeText(scene, exit, "ExitMenuText", "Leave the yard?", kCentre, {0.0f, -80.0f}, {700.0f, 70.0f}, 44.0f, kGold);
  makeButton(scene, exit, "ExitYesButton", "Yes", kCentre, {-140.0f, 40.0f}, {220.0f, 70.0f}, kRed);
  makeButton(scene, exit, UiNames::ExitNoButton, "No", kCentre, {140.0f, 40.0f}, {220.0f, 70.0f}, kGreen);
  exit.setActive(false);
  menu.exitMenu = exit;
}

// The rewards of the menu: the fortune wheel and its open button, the free-coins video on the main
// panel, and the video offer on each level's lock overlay. They join the canvas after the panels whose
// child indices others rely on.
void buildMenuRewards(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu,
                      const GameContent& content) {
  engine::GameObject& wheel = buildFortuneWheel(scene, canvas, content);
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
  buildSettings(scene, canvas, menu);                 // 1
  buildModeSelection(scene, canvas, menu, content);   // 2
  buildStore(scene, canvas, menu, content);           // 3 (and the 3D row outside the canvas)
  buildLevelSelection(scene, canvas, menu, content);  // 4
  const int gameplay = scene.engine().scenes().buildIndexOf(kGameplay);
  menu.loadingImage = buildLoadingPanel(scene, canvas, content, gameplay);  // 5
  buildExitMenu(scene, canvas, menu);                                       // 6
  engine::GameObject& notEnough = buildNotEnoughCoinsPopup(scene, canvas);
  if (engine::GameObject* display = menu.selectionScene.get()) {
    if (auto* store = display->getComponent<SelectionStoreHandler>()) store->notEnoughCoins = notEnough;
  }
  buildDailyRewardPanel(scene, canvas, menu, content);
  buildMenuRewards(scene, canvas, menu, content);
  buildProfilePopup(scene, canvas, menu, content);
}
