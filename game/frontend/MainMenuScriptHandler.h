#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "game/rewards/LevelUnlockMenu.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class DailyRewardPanel;

// The highest unlocked mode of `modeCount`, from the stored "ModesUnlocked": a value from outside the
// game's own writes (below 0, past the last mode) is clamped, so the first mode is always playable.
int modesUnlockedOf(int stored, int modeCount);

// Runs the main-menu scene: start-up (time scale, music, first-start coins, the interstitial owed after a
// level, name and avatar), the coin counters, the panels and the way to a level (mode, store, level
// selection, loading panel), the audio toggles, the links, the back key and the daily-reward hooks.
class MainMenuScriptHandler : public engine::Script, public LevelUnlockMenu {
 public:
  MainMenuScriptHandler();

  // The controller of the open menu scene; null when none is loaded.
  static engine::Ref<MainMenuScriptHandler> mmsh;
  // Becomes mmsh when no menu is live (at Start): then its coin counters follow the balance and the
  // level-unlock grant reaches it.
  void takeLiveMenu();

  // Profile and daily reward.
  engine::Ref<engine::GameObject> dailyRewardCanvas;
  engine::Ref<engine::GameObject> avatarPopup;
  engine::Ref<engine::GameObject> playerInfoBtn;
  engine::Ref<engine::Text> userinfo;
  std::vector<std::string> avatarSprites;
  engine::Ref<engine::GameObject> avatar;
  // Picture of the daily prize of day d at element d - 1 (the claim popup shows it).
  std::vector<std::string> dailyRewardSprites;

  // Panels.
  engine::Ref<engine::GameObject> mainMenu;
  engine::Ref<engine::GameObject> settingsDialoug;
  engine::Ref<engine::GameObject> ModeSelectonScreen;
  engine::Ref<engine::GameObject> SelectionScreen;
  engine::Ref<engine::GameObject> selectionScene;
  engine::Ref<engine::GameObject> levelSelection;
  engine::Ref<engine::GameObject> loadingImage;
  // The exit menu the ad manager opens; the back key leaves it alone while it is open.
  engine::Ref<engine::GameObject> exitMenu;

  // Audio toggles.
  engine::Ref<engine::Image> musicButton;
  engine::Ref<engine::Image> soundButton;
  std::string audioOn;
  std::string audioOff;

  // Every coin counter of the menu scene.
  std::vector<engine::Ref<engine::Text>> otherCoinsText;

  // Level and mode selection.
  std::vector<std::string> LockedModeSprite;
  std::vector<std::string> UnLockedModeSprites;
  engine::Ref<engine::Image> SelectedModeImage;
  int SelectedMode = 0;
  engine::Ref<engine::Button> ModeSelectBtn;
  // One button per level; child 1 of each is its lock overlay (an image and a button).
  std::vector<engine::Ref<engine::GameObject>> Levels;
  std::string WatchAdsLevelUnlockSprite;

  // Links.
  std::string privacyPolicyLink;
  // The store's app-details address; the app's identifier is appended.
  std::string storePagePrefix;

  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void runtimeAvatar();
  void showLoadingImage();
  void updateCoins();
  void ShowDailyRewardPanel();
  void PlayButtonClickSound();
  void settingsDialougStatus(bool status);
  void MusicToggle();
  void SoundToggle();
  void OnPrivacyBtnClick();
  void moreAppsButtonClicked();
  void rateUsApp();
  void facebookLink();
  void gPlusLink();
  void showAds();

  // Level and mode selection.
  void ShowModeSelectionScreen();
  void BackFromModeSelection();
  void selectMode(int mode);
  void showSelectionScene();
  void backFromSelectionScene();
  void showLevelSelection();
  void backFromLevelSelection();
  void initLevelSelection() override;
  // The stored "TotalLevelsUnlocked" as the level selection reads it: clamped to the level buttons.
  int storedLevelsUnlocked() const override;
  int levelCount() const override { return static_cast<int>(Levels.size()); }
  void selectLevel(int level);

  bool musicOn() const { return musicState; }
  bool soundOn() const { return soundState; }
  bool inLevelSelectionNow() const { return inLevelSelection; }
  bool inSelectionSceneNow() const { return inSelectionScene; }
  int unlockedLevelShown() const { return totalLevelsUnlocked; }

 private:
  void hookDailyReward();
  void dailyRewardInitialized();
  void dailyRewardClaimed(int day);
  // One step back from whatever screen is on top; the exit menu only from the main panel.
  void onBackKey();
  // Takes that step; says which.
  const char* backStep();
  void openLink(const std::string& url);

  bool musicState = false;
  bool soundState = true;
  int totalLevelsUnlocked = 0;
  bool inLevelSelection = false;
  bool inSelectionScene = false;
  engine::Ref<DailyRewardPanel> dailyRewardPanel;
};
