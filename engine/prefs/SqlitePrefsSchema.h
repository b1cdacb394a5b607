#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/prefs/PrefsBackend.h"
#include "engine/prefs/SqliteStoreNames.h"

struct sqlite3;

namespace engine {

// A store that SQLite can read but that is not ours, or holds values we cannot read.
class ForeignStoreError : public PrefsError {
 public:
  using PrefsError::PrefsError;
};

// What an opened file turned out to be.
enum class StoreState { Empty, Ours };

// Checks the file behind db: Empty (no tables, no marker) or Ours (the app's application id). Throws
// ForeignStoreError for another schema or version, SqliteError when SQLite cannot read it (not a database,
// corrupt).
StoreState inspectPrefsStore(sqlite3* db, const SqliteStoreNames& names);

// Writes the app's marker and table into an empty store, in one transaction. Throws SqliteError.
void createPrefsSchema(sqlite3* db, const SqliteStoreNames& names);

// The rows of a store of ours: every readable value, and one line per row whose value cannot be read (out
// of range, of the wrong kind, a key that is not text), naming its key. Such a key reads as its default; its row is left as it is
// until the game writes the key again.
struct PrefsRows {
  std::map<std::string, PrefValue> values;
  std::vector<std::string> unreadable;
};

// Every row; a row whose key is not text is skipped with a line in `unreadable`. Throws SqliteError on I/O
// faults.
PrefsRows readPrefsRows(sqlite3* db, const SqliteStoreNames& names);

// SQL of the upsert and deletes the backend binds its changes to (columns in the schema's order).
struct PrefsWriteSql {
  std::string upsert;
  std::string erase;
  std::string eraseAll;
};
PrefsWriteSql prefsWriteSql(const SqliteStoreNames& names);

}  // namespace engine
