#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PrefsBackend.h"
#include "engine/prefs/SqliteStoreNames.h"

struct sqlite3;

namespace engine {

class SqliteStatement;

// Preferences in an SQLite file of our own schema (WAL journal). Made by openSqlitePrefs, which
// validates the file and holds the data dir's lock for as long as the backend lives.
class SqlitePrefsBackend : public PrefsBackend {
 public:
  // Takes over an open connection to a validated store of the app named in `names` and the descriptor
  // holding the dir lock (-1: none).
  SqlitePrefsBackend(sqlite3* db, std::filesystem::path file, int lockFd, const SqliteStoreNames& names);
  ~SqlitePrefsBackend() override;
  SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
  SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

  std::map<std::string, PrefValue> loadAll() override;
  void commit(const std::vector<PrefChange>& changes, bool clearAllFirst) override;
  std::string describe() const override { return file_.string(); }

 private:
  sqlite3* db_;
  std::filesystem::path file_;
  int lockFd_;
  SqliteStoreNames names_;
  std::unique_ptr<SqliteStatement> upsert_;
  std::unique_ptr<SqliteStatement> erase_;
  std::unique_ptr<SqliteStatement> eraseAll_;
  std::unique_ptr<SqliteStatement> begin_;
  std::unique_ptr<SqliteStatement> commit_;
};

// What openSqlitePrefs found. backend is null only when error is set (another process holds the data
// dir, or the store is a link whose target is missing); notices say what was done about a broken or unusable store, for the log and the console.
struct PrefsOpenResult {
  std::unique_ptr<PrefsBackend> backend;
  std::vector<std::string> notices;
  std::string error;
};

// Opens "<dataDir>/prefs.sqlite" as a store of the app that `names` names (its table, its marker, its lock
// file "<dataDir>/<names.lockFile>"), creating the dir and the store as needed. Names refuseStoreNames
// refuses give only an error. A file that is not a
// readable store of ours is renamed to "prefs.sqlite.broken-YYYYMMDD-HHMMSS" (with its -wal and -shm)
// and a fresh store replaces it (a file of zero bytes counts as broken: our own stores are built beside it
// and renamed into place whole); a data dir that cannot be written gives a memory backend.
PrefsOpenResult openSqlitePrefs(const std::filesystem::path& dataDir, const SqliteStoreNames& names);

}  // namespace engine
