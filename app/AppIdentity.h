#pragma once

// The names this app gives the engine: the engine's files and services know no app of their own.
namespace app_identity {
// Names the log's sinks and the game in the store's messages.
inline constexpr const char* kName = "washday";
// The store identifier that store-page links end with.
inline constexpr const char* kStoreIdentifier = "com.washday.game";
// In the data folder.
inline constexpr const char* kLogFile = "washday.log";
}  // namespace app_identity
