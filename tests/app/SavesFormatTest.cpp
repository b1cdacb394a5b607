#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppIdentity.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "tests/engine/prefs/TempDir.h"

namespace {

// The saves of every earlier release, written here by hand as they always were: if the names the app
// gives the store ever drift, a player's progress would be moved aside as a stranger's file.
TEST(SavesFormat, AStoreAsEarlierReleasesWroteItOpensWithItsValues) {
  TempDir dir;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
  const char* const kEarlierStore =
      "PRAGMA application_id = 1465075780;"
      "PRAGMA user_version = 1;"
      "CREATE TABLE washday_prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2),"
      "  ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID;"
      "INSERT INTO washday_prefs(key, kind, ivalue) VALUES('TotalCoins', 0, 2900);"
      "INSERT INTO washday_prefs(key, kind, svalue) VALUES('PlayerName', 2, 'Ana');";
  char* error = nullptr;
  const int rc = sqlite3_exec(db, kEarlierStore, nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;

  engine::PrefsOpenResult opened = engine::openSqlitePrefs(dir.path(), app_identity::prefsStoreNames());
  ASSERT_EQ(opened.error, "");
  ASSERT_TRUE(opened.notices.empty()) << opened.notices.front();
  EXPECT_TRUE(std::filesystem::exists(dir / "washday.lock"));
  engine::Prefs prefs(std::move(opened.backend));
  EXPECT_EQ(prefs.getInt("TotalCoins"), 2900);
  EXPECT_EQ(prefs.getString("PlayerName"), "Ana");
}

}  // namespace
