#pragma once

#include <string>

#include "game/state/SharedPref.h"

// Every key the game keeps in the preferences store, spelled once for all its readers and writers.
namespace PrefKeys {
// The coin balance; the wallet alone writes it.
inline const std::string TotalCoinsEarned = "TotalCoinsEarned";
// 1 once the first-start coins are paid.
inline const std::string FirstTimeComing_1 = "FirstTimeComing_1";
// Index of the highest open level.
inline const std::string TotalLevelsUnlocked = "TotalLevelsUnlocked";
// The level and mode last chosen.
inline const std::string SelectedLevel = "SelectedLevel";
inline const std::string SelectedMode = "SelectedMode";
// Index of the highest open mode.
inline const std::string ModesUnlocked = "ModesUnlocked";
// The gun or character chosen in the store.
inline const std::string currentSelectedPlayer = "currentSelectedPlayer";
// The player's name and the index of their avatar picture.
inline const std::string PlayerName = "text";
inline const std::string AvatarIndex = "i";
// 1 between the start of a level and the next main menu.
inline const std::string ComingFromGP = "ComingFromGP";
// Start of the free-spin cooldown (local date-time text), read through the game's own key table.
inline const std::string& Timer = SharedPref::Timer;
// The daily reward: local day number of the last claim, and the calendar day (1 to 7) it paid.
inline const std::string DailyRewardLastClaimDay = "DailyRewardLastClaimDay";
inline const std::string DailyRewardStreak = "DailyRewardStreak";
// Set to 1 by the rewarded videos that grant them.
inline const std::string BonusLevel = "BonusLevel";
inline const std::string FinalMermaid = "FinalMermaid";
// Music and effects volume, and the master listener volume.
inline const std::string SFXVol = "SFXVol";
inline const std::string Vol = "Vol";

// 1 once store item `item` is owned: "UnlockedPlayer" and the index.
inline std::string UnlockedPlayer(int item) { return "UnlockedPlayer" + std::to_string(item); }
}  // namespace PrefKeys
