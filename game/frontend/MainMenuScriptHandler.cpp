/*
 * Drives the main menu: it moves between the main panel, mode selection, store and level selection
 * by switching scene objects on and off, and stores the player's choices in preferences for later
 * use. Start hooks the daily reward, claims the role of live menu, then brings sound toggles and
 * coin counters up to date. After that, button operations and the back key call the same screen
 * methods. Coin counters follow the wallet's change event. Scene references and managers may be
 * absent, and the step that needs one is then skipped.
 */
#include "game/frontend/MainMenuScriptHandler.h"

#include <algorithm>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/PlatformInfo.h"
#include "engine/services/Services.h"
#include "engine/services/UrlOpener.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/StatsScript.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/MoreSettingsCard.h"
#include "game/frontend/SelectionStoreHandler.h"
#include "game/frontend/ShownName.h"
#include "game/rewards/DailyRewardPanel.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/rewards/RewardHelper.h"
#include "game/state/PrefKeys.h"
#include "game/state/StoreScriptHandler.h"

// The handler that acts as the live menu. takeLiveMenu fills it only while it is empty, and the
// coin callback compares against it.
engine::Ref<MainMenuScriptHandler> MainMenuScriptHandler::mmsh;

namespace {

constexpr int kFirstStartCoins = 100;
constexpr float kMenuMusicVolume = 1.0f;

// These three look the manager up afresh on each call and can give null, so callers test the
// result.
SoundManager* sound() { return SoundManager::_SoundManager.get(); }
AdsManager* ads() { return AdsManager::Instance.get(); }
StoreScriptHandler* wallet() { return StoreScriptHandler::storeScript.get(); }

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->setActive(active);
}

bool shown(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* o = object.get();
  return o && o->activeSelf();
}

// Lock overlay of a level button: its child 1.
engine::GameObject* lockOverlay(const engine::Ref<engine::GameObject>& levelButton) {
  // The overlay is found by position, so the order of a level button's children in the scene
  // matters: index 1 must stay the overlay.
  engine::GameObject* button = levelButton.get();
  return button ? button->child(1) : nullptr;
}

}  // namespace

// Binds methods to text names. The string is separate from the C++ name, so renaming a method does
// not rename its operation.
MainMenuScriptHandler::MainMenuScriptHandler() {
  defineOperation("runtimeAvatar", &MainMenuScriptHandler::runtimeAvatar);
  defineOperation("showLoadingImage", &MainMenuScriptHandler::showLoadingImage);
  defineOperation("updateCoins", &MainMenuScriptHandler::updateCoins);
  defineOperation("ShowDailyRewardPanel", &MainMenuScriptHandler::ShowDailyRewardPanel);
  defineOperation("PlayButtonClickSound", &MainMenuScriptHandler::PlayButtonClickSound);
  defineOperation("settingsDialougStatus", &MainMenuScriptHandler::settingsDialougStatus);
  defineOperation("MusicToggle", &MainMenuScriptHandler::MusicToggle);
  defineOperation("SoundToggle", &MainMenuScriptHandler::SoundToggle);
  defineOperation("OnPrivacyBtnClick", &MainMenuScriptHandler::OnPrivacyBtnClick);
  defineOperation("moreAppsButtonClicked", &MainMenuScriptHandler::moreAppsButtonClicked);
  defineOperation("rateUsApp", &MainMenuScriptHandler::rateUsApp);
  defineOperation("facebookLink", &MainMenuScriptHandler::facebookLink);
  defineOperation("gPlusLink", &MainMenuScriptHandler::gPlusLink);
  defineOperation("showAds", &MainMenuScriptHandler::showAds);
  defineOperation("ShowModeSelectionScreen", &MainMenuScriptHandler::ShowModeSelectionScreen);
  defineOperation("BackFromModeSelection", &MainMenuScriptHandler::BackFromModeSelection);
  defineOperation("selectMode", &MainMenuScriptHandler::selectMode);
  defineOperation("showSelectionScene", &MainMenuScriptHandler::showSelectionScene);
  defineOperation("backFromSelectionScene", &MainMenuScriptHandler::backFromSelectionScene);
  defineOperation("showLevelSelection", &MainMenuScriptHandler::showLevelSelection);
  defineOperation("backFromLevelSelection", &MainMenuScriptHandler::backFromLevelSelection);
  defineOperation("initLevelSelection", &MainMenuScriptHandler::initLevelSelection);
  defineOperation("selectLevel", &MainMenuScriptHandler::selectLevel);
}

void MainMenuScriptHandler::Start() {
  // Without a stored name the prompt opens, and two other places respect that:
  // dailyRewardInitialized does not open its window, and the back key does not close the prompt.
  if (prefs().getString(PrefKeys::PlayerName).empty()) setActive(avatarPopup, true);
  hookDailyReward();
  if (engine::GameObject* info = playerInfoBtn.get()) {
    if (auto* button = info->getComponent<engine::Button>()) {
      engine::Ref<engine::GameObject> popup = avatarPopup;
      // The listener holds its own reference to the popup and not this handler, so it does not
      // depend on the handler's lifetime.
      button->onClick.addListener([popup] { setActive(popup, true); });
    }
  }
  runtimeAvatar();
  takeLiveMenu();
  time().setTimeScale(1.0f);
  if (SoundManager* s = sound()) {
    // A mute chosen earlier in the run holds (the sound manager keeps it) and the toggles show it. The
    // channel's volume says nothing about it: a level end silences the spray on the music channel.
    s->playMainMenuSounds(kMenuMusicVolume);
    // The toggles take their state from the sound manager before the sprites below are chosen;
    // without a manager they keep the values they had.
    musicState = !s->musicMuted();
    soundState = !s->sfxMuted();
  }
  if (engine::Image* m = musicButton.get()) m->sprite = musicState ? audioOn : audioOff;
  if (engine::Image* b = soundButton.get()) b->sprite = soundState ? audioOn : audioOff;
  showLoadingImage();
  if (auto& platform = services().platform) {
    platform->setCursorLocked(false);
    platform->setCursorVisible(true);
  }
}

void MainMenuScriptHandler::Update() {
  // Checked before the key, so a time scale of 0 set while handling Escape lasts until the next
  // Update.
  if (time().timeScale() == 0.0f) {
    time().setTimeScale(1.0f);
    // Expected after the exit menu opens: kept in the log file, off the console.
    log().quiet(engine::LogLevel::Error, "MainMenuScriptHandler: the time scale was 0 in the menu; set back to 1");
  }
  if (input().getKeyDown(engine::Key::Escape)) onBackKey();
}

void MainMenuScriptHandler::onBackKey() {
  const char* step = backStep();
  log().info(std::string("MainMenuScriptHandler: back: ") + step);
}

// Performs one back step and returns its description for the log. Order decides the outcome: with
// the popup up and no name stored, the name prompt row matches first and does nothing; once a name
// exists that row fails and the next one closes the popup. A new screen needs its row above
// whatever it covers.
const char* MainMenuScriptHandler::backStep() {
  // One row per screen state, topmost first: the first row whose screen is up takes the key.
  struct Row {
    const char* result;
    std::function<bool()> up;
    std::function<void()> act;
  };
  // Looked up once per key press and captured by the rows as plain pointers. That holds because
  // the rows live only until this call returns.
  AdsManager* a = ads();
  FortuneWheelManager* wheel = engine().findObjectOfType<FortuneWheelManager>();
  engine::GameObject* wheelPanel = wheel ? &wheel->gameObject() : nullptr;
  // The prize helper is looked for on the wheel's own object, so without a wheel there is no prize
  // row to match either.
  RewardHelper* prize = wheelPanel ? wheelPanel->getComponent<RewardHelper>() : nullptr;
  SelectionStoreHandler* store = SelectionStoreHandler::ssh.get();
  auto none = [] {};
  const Row rows[] = {
      {"an ad is on screen: ignored", [a] { return a && a->adCoversGame(); }, none},
      {"the level is loading: ignored", [this] { return shown(loadingImage); }, none},
      {"exit menu closed", [this] { return shown(exitMenu); },
       [this, a] {
         if (a) a->NoExitGame(exitMenu);
       }},
      {"the name prompt stays", [this] { return shown(avatarPopup) && prefs().getString(PrefKeys::PlayerName).empty(); }, none},
      {"profile closed", [this] { return shown(avatarPopup); }, [this] { setActive(avatarPopup, false); }},
      {"not-enough-coins popup closed", [store] { return store && shown(store->notEnoughCoins); },
       [store] { setActive(store->notEnoughCoins, false); }},
      {"wheel prize closed", [prize] { return prize && shown(prize->congratsScreen); },
       [prize] { setActive(prize->congratsScreen, false); }},
      // A spin hides the close button until its prize is paid; the panel stays till then.
      {"the wheel spins: ignored", [wheel, wheelPanel] { return wheelPanel && wheelPanel->activeSelf() && wheel->spinning(); },
       none},
      {"wheel closed", [wheelPanel] { return wheelPanel && wheelPanel->activeSelf(); },
       [wheelPanel] { wheelPanel->setActive(false); }},
      {"daily reward closed", [this] { return shown(dailyRewardCanvas); }, [this] { setActive(dailyRewardCanvas, false); }},
      {"more settings closed", [this] { return engine().findObjectOfType<MoreSettingsCard>() != nullptr; },
       [this] { engine().findObjectOfType<MoreSettingsCard>()->close(); }},
      {"settings closed", [this] { return shown(settingsDialoug); }, [this] { settingsDialougStatus(false); }},
      {"level selection to the store", [this] { return shown(levelSelection); }, [this] { backFromLevelSelection(); }},
      {"store to the mode selection", [this] { return shown(SelectionScreen) || shown(selectionScene); },
       [this] { backFromSelectionScene(); }},
      {"mode selection to the main panel", [this] { return shown(ModeSelectonScreen); },
       [this] { BackFromModeSelection(); }},
      {"no ad manager for the exit menu", [a] { return !a; }, none},
      {"exit menu", [] { return true; }, [a] { a->ShowExitMenu(); }},
  };
  // Conditions are tested only until one holds, and just that row acts, so one press closes one
  // layer. The row for a missing ad manager must stay ahead of the exit menu row, which uses the
  // manager without testing it.
  for (const Row& row : rows) {
    if (!row.up()) continue;
    row.act();
    return row.result;
  }
  // The last row matches unconditionally, so control does not get here; the return completes the
  // function.
  return "nothing";
}

// Connects the menu to the daily reward panel whichever of the two starts first: it subscribes,
// then catches up if the panel has already initialised. The panel's window is kept as
// dailyRewardCanvas, which the back key and ShowDailyRewardPanel use.
void MainMenuScriptHandler::hookDailyReward() {
  DailyRewardPanel* panel = engine().findObjectOfType<DailyRewardPanel>();
  if (!panel) {
    log().error("MainMenuScriptHandler: the menu has no daily-reward panel");
    return;
  }
  dailyRewardPanel = panel;
  dailyRewardCanvas = panel->window();
  // The panel's events may fire after this menu is gone, so the callbacks hold a reference they
  // can test instead of a bare this.
  engine::Ref<MainMenuScriptHandler> self(this);
  panel->onInitialized.addListener([self] {
    if (self) self->dailyRewardInitialized();
  });
  panel->onClaimed.addListener([self](int day) {
    if (self) self->dailyRewardClaimed(day);
  });
  // A panel that started before the menu has already initialised: run the hook now.
  if (panel->initialized()) dailyRewardInitialized();
}

void MainMenuScriptHandler::dailyRewardInitialized() {
  DailyRewardPanel* panel = dailyRewardPanel.get();
  if (!panel) return;
  // The display is refreshed even for a player without a name; only opening or closing the window
  // waits for one.
  panel->refreshDisplay();
  if (prefs().getString(PrefKeys::PlayerName).empty()) return;
  if (panel->keepOpen || panel->isPrizeAvailable()) {
    panel->showWindow();
  } else {
    panel->closeWindow();
  }
}

// Pays the claimed day's prize and fills the popup. An amount below 1 pays nothing and gets the
// text without a number.
void MainMenuScriptHandler::dailyRewardClaimed(int day) {
  DailyRewardPanel* panel = dailyRewardPanel.get();
  if (!panel) return;
  setActive(panel->rewardPopup, true);
  const int amount = panel->prizeOfDay(day);
  // Days count from 1 and pictures from 0, so day 1 uses picture 0. Day 0 would wrap to a huge
  // unsigned value, which the bounds test below rejects.
  const std::size_t picture = static_cast<std::size_t>(day - 1);
  if (engine::Image* image = panel->rewardPopupImage.get(); image && picture < dailyRewardSprites.size()) {
    image->sprite = dailyRewardSprites[picture];
  }
  engine::Text* text = panel->rewardPopupText.get();
  if (amount >= 1) {
    // The coins go in before the counters are redrawn, so the live menu shows the new total.
    if (StoreScriptHandler* w = wallet()) w->AddToTotalCoins(amount);
    if (mmsh) mmsh->updateCoins();
    if (text) text->text = "You got " + std::to_string(amount) + " Cash!";
  } else if (text) {
    text->text = "You got Cash!";
  }
}

// Shows the stored name and avatar picture. An empty name leaves the label as it is. With 5
// pictures a stored index of 7 falls back to 0; with none, the early return keeps that 0 from
// indexing an empty list.
void MainMenuScriptHandler::runtimeAvatar() {
  const std::string name = prefs().getString(PrefKeys::PlayerName);
  if (!name.empty()) {
    if (engine::Text* t = userinfo.get()) t->text = shownName(name);
  }
  int index = prefs().getInt(PrefKeys::AvatarIndex, 0);
  // An index from outside the game's own writes falls back to the first picture.
  if (index < 0 || index >= static_cast<int>(avatarSprites.size())) index = 0;
  if (avatarSprites.empty()) return;
  if (engine::GameObject* a = avatar.get()) {
    if (auto* image = a->getComponent<engine::Image>()) image->sprite = avatarSprites[static_cast<std::size_t>(index)];
  }
}

// Handles what is due on entering the menu: a pending interstitial ad, the wallet's first-start
// call, and the coin counters.
void MainMenuScriptHandler::showLoadingImage() {
  if (prefs().getInt(PrefKeys::ComingFromGP, 0) == 1) {
    // Cleared before the ad is requested, so one visit that set the flag leads to one request.
    prefs().setInt(PrefKeys::ComingFromGP, 0);
    if (AdsManager* a = ads()) a->ShowInterstitialAd();
  }
  // Comes before updateCoins so that any change to the total is already in the counters.
  if (StoreScriptHandler* w = wallet()) w->firstTimeComing(kFirstStartCoins);
  updateCoins();
}

// The first handler to get here becomes the live menu; another one leaves without registering or
// subscribing while that one exists. The count test lets the live one call this again without a
// second subscription.
void MainMenuScriptHandler::takeLiveMenu() {
  if (!mmsh) mmsh = this;
  if (mmsh.get() != this) return;
  LevelUnlockMenu::setLive(*this);
  if (StoreScriptHandler::coinsChanged.count(this, "updateCoins") > 0) return;
  StoreScriptHandler::coinsChanged.subscribe(this, "updateCoins", [this](int) {
    if (mmsh.get() == this) updateCoins();
  });
}

// The coin callback captures a bare this, so it has to be removed before the handler goes away.
void MainMenuScriptHandler::OnDestroy() { StoreScriptHandler::coinsChanged.unsubscribe(this, "updateCoins"); }

void MainMenuScriptHandler::updateCoins() {
  StoreScriptHandler* w = wallet();
  if (!w) return;
  for (const auto& counter : otherCoinsText) {
    if (engine::Text* t = counter.get()) t->text = std::to_string(w->getTotalEarnedCoins());
  }
}

void MainMenuScriptHandler::ShowDailyRewardPanel() {
  PlayButtonClickSound();
  setActive(dailyRewardCanvas, true);
}

void MainMenuScriptHandler::PlayButtonClickSound() {
  if (SoundManager* s = sound()) s->playButtonClickSound();
}

void MainMenuScriptHandler::settingsDialougStatus(bool status) { setActive(settingsDialoug, status); }

// Flips the state, then derives picture and volume from the old value: music that was on becomes
// off, shows audioOff and sends volume 0. SoundToggle does the same for effects.
void MainMenuScriptHandler::MusicToggle() {
  const bool old = musicState;
  musicState = !old;
  if (engine::Image* m = musicButton.get()) m->sprite = old ? audioOff : audioOn;
  if (SoundManager* s = sound()) s->musicVolume(old ? 0 : 1);
}

void MainMenuScriptHandler::SoundToggle() {
  const bool old = soundState;
  soundState = !old;
  if (engine::Image* b = soundButton.get()) b->sprite = old ? audioOff : audioOn;
  if (SoundManager* s = sound()) s->sfxVolume(old ? 0 : 1);
}

// Opens the addresses this handler holds or builds itself. An empty one is logged and goes no
// further.
void MainMenuScriptHandler::openLink(const std::string& url) {
  if (url.empty()) {
    log().error("MainMenuScriptHandler: no address to open");
    return;
  }
  if (auto& opener = services().urlOpener) opener->open(url);
}

void MainMenuScriptHandler::OnPrivacyBtnClick() {
  PlayButtonClickSound();
  openLink(privacyPolicyLink);
}

void MainMenuScriptHandler::moreAppsButtonClicked() {
  PlayButtonClickSound();
  if (AdsManager* a = ads()) {
    // The ad manager's opener: outbound links open only as https, and say why not.
    const std::string page = a->MoreAppsLink();
    if (!page.empty()) a->openLink(page);
  }
}

void MainMenuScriptHandler::rateUsApp() {
  PlayButtonClickSound();
  const auto& platform = services().platform;
  // The page address is the configured prefix followed directly by the app identifier, so the
  // prefix must end where the identifier starts. Without platform information only the prefix is
  // used.
  openLink(storePagePrefix + (platform ? platform->appIdentifier() : std::string()));
}

void MainMenuScriptHandler::facebookLink() {
  if (AdsManager* a = ads()) a->openLink(a->fbPageLink());
}

void MainMenuScriptHandler::gPlusLink() {
  if (AdsManager* a = ads()) a->openLink(a->gPlusPageLink());
}

void MainMenuScriptHandler::showAds() {
  log().info("MainMenuScriptHandler: showAds");
  if (AdsManager* a = ads()) a->ShowInterstitialAd();
}

void MainMenuScriptHandler::ShowModeSelectionScreen() {
  setActive(SelectionScreen, false);
  setActive(selectionScene, false);
  setActive(mainMenu, false);
  setActive(levelSelection, false);
  setActive(ModeSelectonScreen, true);
}

void MainMenuScriptHandler::BackFromModeSelection() {
  setActive(ModeSelectonScreen, false);
  setActive(mainMenu, true);
}

// Turns the stored value into the index of the highest open mode. With 3 modes, 5 becomes 2 and -1
// becomes 0. The inner max keeps the upper bound at 0 when there are no modes, since std::clamp
// needs its bounds in order.
int modesUnlockedOf(int stored, int modeCount) { return std::clamp(stored, 0, std::max(modeCount - 1, 0)); }

// Stores the choice, then shows whether it can be confirmed. With 3 modes and 1 stored as
// unlocked, mode 1 is open and mode 2 is locked because 1 < 2. The choice is stored in either
// case; the confirm button is what tells them apart.
void MainMenuScriptHandler::selectMode(int mode) {
  prefs().setInt(PrefKeys::SelectedMode, mode);
  SelectedMode = prefs().getInt(PrefKeys::SelectedMode, 0);
  const bool locked =
      modesUnlockedOf(prefs().getInt(PrefKeys::ModesUnlocked, 0), static_cast<int>(UnLockedModeSprites.size())) < mode;
  const std::vector<std::string>& pictures = locked ? LockedModeSprite : UnLockedModeSprites;
  if (engine::Image* image = SelectedModeImage.get()) {
    // The two picture lists can differ in length, so the index is checked against the one chosen;
    // outside it, the old picture stays.
    if (mode >= 0 && mode < static_cast<int>(pictures.size())) image->sprite = pictures[static_cast<std::size_t>(mode)];
  }
  // A mode below 0 is no mode at all: never confirmable.
  if (engine::Button* confirm = ModeSelectBtn.get()) confirm->setInteractable(!locked && mode >= 0);
}

// Shows the store's two objects and hides the other screens. It serves both the way forward from
// mode selection and the way back from level selection.
void MainMenuScriptHandler::showSelectionScene() {
  setActive(ModeSelectonScreen, false);
  inLevelSelection = false;
  inSelectionScene = true;
  setActive(SelectionScreen, true);
  setActive(selectionScene, true);
  setActive(mainMenu, false);
  setActive(levelSelection, false);
}

void MainMenuScriptHandler::backFromSelectionScene() {
  setActive(SelectionScreen, false);
  setActive(selectionScene, false);
  setActive(ModeSelectonScreen, true);
}

void MainMenuScriptHandler::showLevelSelection() {
  inLevelSelection = true;
  inSelectionScene = false;
  // Locks are brought up to date before the screen appears, so it opens with the current progress.
  initLevelSelection();
  setActive(mainMenu, false);
  setActive(levelSelection, true);
  setActive(SelectionScreen, false);
  setActive(selectionScene, false);
}

void MainMenuScriptHandler::backFromLevelSelection() { showSelectionScene(); }

// The stored number is the index of the last open level, not a count: 0 means the first level is
// open. With 10 buttons, 12 becomes 9 and -3 becomes 0; with no buttons the result is 0.
int MainMenuScriptHandler::storedLevelsUnlocked() const {
  const int buttons = static_cast<int>(Levels.size());
  return std::clamp(prefs().getInt(PrefKeys::TotalLevelsUnlocked, 0), 0, std::max(buttons - 1, 0));
}

// Opens the unlocked levels and puts the video offer on the next one. With 10 buttons and 3
// stored, overlays 0 to 3 are hidden, overlay 4 gets the offer, and 5 to 9 are left untouched.
void MainMenuScriptHandler::initLevelSelection() {
  const int buttons = static_cast<int>(Levels.size());
  if (buttons == 0) return;
  // A stored value past the last level (from outside the game's own writes) opens every level, never
  // more buttons than there are.
  totalLevelsUnlocked = storedLevelsUnlocked();
  for (int i = 0; i <= totalLevelsUnlocked; ++i) {
    if (engine::GameObject* overlay = lockOverlay(Levels[static_cast<std::size_t>(i)])) overlay->setActive(false);
  }
  // With the last level already open there is no next button, and this test keeps the index below
  // inside the list.
  if (totalLevelsUnlocked < buttons - 1) {
    log().info("MainMenuScriptHandler: " + std::to_string(buttons) + " level buttons");
    if (engine::GameObject* offer = lockOverlay(Levels[static_cast<std::size_t>(totalLevelsUnlocked + 1)])) {
      if (auto* image = offer->getComponent<engine::Image>()) image->sprite = WatchAdsLevelUnlockSprite;
      // Enabling the button also changes the wording: LevelLockCaption reads this state to choose
      // its caption.
      if (auto* button = offer->getComponent<engine::Button>()) button->setEnabled(true);
    }
  }
}

// Starts a level unless its overlay is still up. The overlay itself is the lock test, so what
// initLevelSelection hid decides what can be played, and a button without an overlay counts as
// open.
void MainMenuScriptHandler::selectLevel(int level) {
  log().info("MainMenuScriptHandler: selectLevel " + std::to_string(level));
  if (level < 0 || level >= static_cast<int>(Levels.size())) {
    log().error("MainMenuScriptHandler: selectLevel: no level " + std::to_string(level));
    return;
  }
  engine::GameObject* overlay = lockOverlay(Levels[static_cast<std::size_t>(level)]);
  if (overlay && overlay->activeSelf()) return;
  log().info("MainMenuScriptHandler: level " + std::to_string(level) + " starts");
  // From here the back key is ignored, because backStep treats a visible loading image as a level
  // being loaded.
  setActive(loadingImage, true);
  // Must come before the statistics call, which reads the level back from preferences to build its
  // progression name.
  prefs().setInt(PrefKeys::SelectedLevel, level);
  if (StatsScript* stats = StatsScript::instance.get()) {
    stats->Stats_Event_Call(Stats_EventType::Start,
                            StatsScript::progressionName(prefs().getInt(PrefKeys::SelectedMode, 0),
                                                         prefs().getInt(PrefKeys::SelectedLevel, 0)));
  }
}
