/*
 * Gives each UI object that is looked up from elsewhere a single named string, so a renamed object
 * changes in one place and a misspelt constant fails to compile. Each constant is spelled exactly
 * like its string, capitals included. Builders pass them to the widget helpers as object names;
 * indexed names and balance texts are put together from a constant and a suffix. The constants are
 * plain C strings, so compare them through std::string: == between two of them compares addresses.
 */
#pragma once

#include <string>

// The names of the UI objects that the scene builders create and the bots press or read: one spelling
// for both sides.
namespace UiNames {
inline constexpr const char* AvatarOkButton = "AvatarOkButton";
inline constexpr const char* AvatarPopup = "AvatarPopup";
// Shares its place on the store screen with SelectPlayerButton, so finding the object by name does
// not tell which of the two is on show.
inline constexpr const char* BuyPlayerButton = "BuyPlayerButton";
inline constexpr const char* ClaimDailyRewardButton = "ClaimDailyRewardButton";
inline constexpr const char* CloseDailyRewardButton = "CloseDailyRewardButton";
inline constexpr const char* CloseWheelButton = "CloseWheelButton";
// This name and failedScreen start with a small letter, unlike the rest, and code that looks them
// up has to keep it.
inline constexpr const char* completeScreen = "completeScreen";
// The number itself; the box around it, with the coin, is named "CostOfPlayer" directly in the
// store builder.
inline constexpr const char* CostOfPlayerText = "CostOfPlayerText";
inline constexpr const char* DailyRewardButton = "DailyRewardButton";
inline constexpr const char* DailyRewardPopup = "DailyRewardPopup";
inline constexpr const char* DailyRewardPopupOkButton = "DailyRewardPopupOkButton";
inline constexpr const char* DailyRewardPopupText = "DailyRewardPopupText";
inline constexpr const char* DailyRewardTimerText = "DailyRewardTimerText";
inline constexpr const char* DailyRewardWindow = "DailyRewardWindow";
inline constexpr const char* DoubleRewardButton = "DoubleRewardButton";
inline constexpr const char* ExitMenu = "ExitMenu";
inline constexpr const char* ExitNoButton = "ExitNoButton";
inline constexpr const char* failedScreen = "failedScreen";
inline constexpr const char* FortuneWheelButton = "FortuneWheelButton";
inline constexpr const char* FortuneWheelPanel = "FortuneWheelPanel";
inline constexpr const char* FreeCoinsVideoButton = "FreeCoinsVideoButton";
inline constexpr const char* GameplayController = "GameplayController";
inline constexpr const char* Guns = "Guns";
inline constexpr const char* HomeButton = "HomeButton";
// The names ending in Coins are not the ones to read a number from when makeCoinBalance builds
// them: there the name goes to the pill, and balanceText gives the name of the text inside.
inline constexpr const char* LevelCoins = "LevelCoins";
inline constexpr const char* LevelRewardText = "LevelRewardText";
inline constexpr const char* Levels = "Levels";
inline constexpr const char* LevelSelection = "LevelSelection";
inline constexpr const char* LoadingPanel = "LoadingPanel";
inline constexpr const char* LoadingText = "LoadingText";
inline constexpr const char* MainCoins = "MainCoins";
inline constexpr const char* MainMenuController = "MainMenuController";
inline constexpr const char* MainMenuPanel = "MainMenuPanel";
inline constexpr const char* MoreSettingsButton = "MoreSettingsButton";
inline constexpr const char* MoreSettingsCloseButton = "MoreSettingsCloseButton";
inline constexpr const char* MoreSettingsDialog = "MoreSettingsDialog";
inline constexpr const char* ModeSelectButton = "ModeSelectButton";
inline constexpr const char* ModeSelectionScreen = "ModeSelectionScreen";
inline constexpr const char* NameField = "NameField";
inline constexpr const char* NameFieldHint = "NameFieldHint";
inline constexpr const char* NextButton = "NextButton";
inline constexpr const char* NotEnoughCoins = "NotEnoughCoins";
// Used twice for the same button, as the object's name and as the owner name of its click event,
// in line with what bindOperation does for other buttons.
inline constexpr const char* NotEnoughCoinsOkButton = "NotEnoughCoinsOkButton";
inline constexpr const char* ObjOkButton = "ObjOkButton";
inline constexpr const char* OkButton = "OkButton";
inline constexpr const char* PauseButton = "PauseButton";
inline constexpr const char* PlayButton = "PlayButton";
inline constexpr const char* Player = "Player";
inline constexpr const char* ProgressBar = "ProgressBar";
inline constexpr const char* ResumeButton = "ResumeButton";
inline constexpr const char* ReviveButton = "ReviveButton";
// The store's screen panel, not the 3D row behind it, which is a separate object named
// "SelectionScene".
inline constexpr const char* SelectionScreen = "SelectionScreen";
inline constexpr const char* SelectPlayerButton = "SelectPlayerButton";
inline constexpr const char* SkipButton = "SkipButton";
inline constexpr const char* SpinButton = "SpinButton";
inline constexpr const char* SpinTimerText = "SpinTimerText";
// The store's balance pill; its number is the object "StoreCoinsText".
inline constexpr const char* StoreCoins = "StoreCoins";
inline constexpr const char* StoreLeftButton = "StoreLeftButton";
inline constexpr const char* StoreRightButton = "StoreRightButton";
inline constexpr const char* TimerObj = "TimerObj";
inline constexpr const char* TotalCoinsText = "TotalCoinsText";
inline constexpr const char* WheelCongratsOkButton = "WheelCongratsOkButton";
inline constexpr const char* WheelCongratsPanel = "WheelCongratsPanel";
inline constexpr const char* WheelWonText = "WheelWonText";

// Indexed names: the prefix and the index ("LevelButton3"); Level<k> is level k's object in the yard.
inline constexpr const char* Level = "Level";
// Turn the index into a string before joining: LevelButton + std::to_string(3) gives
// "LevelButton3", while LevelButton + 3 only moves the pointer and reads "elButton". "Level" also
// begins LevelCoins, Levels and others, so match whole names, not prefixes.
inline constexpr const char* LevelButton = "LevelButton";
inline constexpr const char* LevelLock = "LevelLock";
inline constexpr const char* ModeButton = "ModeButton";

// The text inside a coin balance pill.
inline std::string balanceText(const std::string& balance) { return balance + "Text"; }
}  // namespace UiNames
