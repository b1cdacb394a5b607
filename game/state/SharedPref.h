#pragma once

#include <string>

// Names of keys in the preferences store. Only Timer is read through this table; every key the game
// reads or writes is in PrefKeys.h.
class SharedPref {
 public:
  static inline const std::string Coins = "Coins";
  static inline const std::string LevelNumber = "LevelNumber";
  static inline const std::string TotalLevelsUnlocked = "TotalLevelsUnlocked";
  static inline const std::string BonusLevelUnlocked = "BonusLevelUnlocked";
  static inline const std::string CurrentPlayer = "CurrentPlayer";
  static inline const std::string UnlockedPlayer = "UnlockedPlayer";
  static inline const std::string GameStartReviewIOS = "GameStartReviewIOS";
  static inline const std::string ReviewRequested = "ReviewRequested";
  static inline const std::string MusicLevel = "MusicLevel";
  static inline const std::string SoundLevel = "SoundLevel";
  static inline const std::string Timer = "Timer";
  static inline const std::string CanShowAppOpen = "CanShowAppOpen";
};
