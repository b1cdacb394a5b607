#pragma once

#include <cstdint>

#include "engine/prefs/SqliteStoreNames.h"

// The names this app gives the engine: the engine's files and services know no app of their own.
namespace app_identity {
// Names the log's sinks and the game in the store's messages.
inline constexpr const char* kName = "washday";
// The store identifier that store-page links end with.
inline constexpr const char* kStoreIdentifier = "com.washday.game";
// In the data folder.
inline constexpr const char* kLogFile = "washday.log";
// The saves' table, file marker ("WSHD") and lock file: every save written so far carries these, so they
// never change.
inline constexpr const char* kPrefsTable = "washday_prefs";
inline constexpr int32_t kPrefsApplicationId = 0x57534844;
inline constexpr const char* kLockFile = "washday.lock";

// The store's names as the engine takes them.
inline engine::SqliteStoreNames prefsStoreNames() {
  return engine::SqliteStoreNames{kName, kPrefsTable, kPrefsApplicationId, kLockFile};
}
}  // namespace app_identity
