#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The names an app's store carries, given by the app (the engine knows no app of its own). Saves written
// by earlier releases open only while these stay the same.
struct SqliteStoreNames {
  // Names the app in messages ("another <app> is already running...").
  std::string app;
  // The table of values: ASCII letters, digits and '_', not starting with a digit.
  std::string table;
  // SQLite's application_id, marking the file as this app's: a file with another one is not ours. Not 0.
  int32_t applicationId = 0;
  // Held in the data dir while the game runs, so a second game keeps off the same saves. A plain file name.
  std::string lockFile;
};

// Why these names cannot be used; empty when they can.
std::string refuseStoreNames(const SqliteStoreNames& names);

}  // namespace engine
