#include "engine/prefs/SqlitePrefsSchema.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <variant>

#include "engine/prefs/SqliteStatement.h"

namespace engine {
namespace {

constexpr int64_t kSchemaVersion = 1;

const char* columnTypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a number";
    case SQLITE_BLOB: return "bytes";
    case SQLITE_NULL: return "empty";
    default: return "text";
  }
}

int64_t pragmaInt(sqlite3* db, const char* sql) {
  SqliteStatement statement(db, sql);
  if (!statement.step()) throw SqliteError(SQLITE_ERROR, std::string(sql) + " returned nothing");
  return statement.columnInt(0);
}

}  // namespace

// The names are checked by refuseStoreNames before any store is opened: the table is a plain identifier.
PrefsWriteSql prefsWriteSql(const SqliteStoreNames& names) {
  return PrefsWriteSql{
      "INSERT OR REPLACE INTO " + names.table + "(key, kind, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)",
      "DELETE FROM " + names.table + " WHERE key = ?1",
      "DELETE FROM " + names.table,
  };
}

StoreState inspectPrefsStore(sqlite3* db, const SqliteStoreNames& names) {
  // quick_check reads every page, so a truncated or damaged file is caught here rather than on the
  // first unlucky read mid-game. The store is small enough for this to cost nothing.
  {
    SqliteStatement check(db, "PRAGMA quick_check");
    if (!check.step()) throw SqliteError(SQLITE_CORRUPT, "quick_check returned nothing");
    std::string verdict = check.columnText(0);
    if (verdict != "ok") throw SqliteError(SQLITE_CORRUPT, "integrity check failed: " + verdict);
  }
  int64_t applicationId = pragmaInt(db, "PRAGMA application_id");
  int64_t version = pragmaInt(db, "PRAGMA user_version");
  int64_t objects = pragmaInt(db, "SELECT count(*) FROM sqlite_master");
  if (applicationId == 0 && version == 0 && objects == 0) return StoreState::Empty;
  // The app's marker: a stray database dropped in the file's place is never mistaken for saves.
  if (applicationId != names.applicationId) {
    throw ForeignStoreError("not a " + names.app + " store (application id " + std::to_string(applicationId) + ")");
  }
  if (version != kSchemaVersion) {
    throw ForeignStoreError("unknown store version " + std::to_string(version));
  }
  return StoreState::Ours;
}

void createPrefsSchema(sqlite3* db, const SqliteStoreNames& names) {
  sqliteExec(db, "BEGIN IMMEDIATE");
  try {
    // Pragmas take no parameters, so the text spells both numbers out.
    const std::string schema = "PRAGMA application_id = " + std::to_string(names.applicationId) + ";" +
                               "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";" +
                               "CREATE TABLE " + names.table + "(" +
                               "  key TEXT PRIMARY KEY NOT NULL,"
                               // BETWEEN rather than IN (...): SQLite builds a temporary index for IN on every
                               // row written.
                               "  kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2),"
                               "  ivalue INTEGER,"
                               "  fvalue REAL,"
                               "  svalue TEXT"
                               ") WITHOUT ROWID;";
    sqliteExec(db, schema.c_str());
    sqliteExec(db, "COMMIT");
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

namespace {

// The value of the row under `select`, or why it cannot be read.
std::variant<PrefValue, std::string> rowValue(SqliteStatement& select) {
  switch (select.columnInt(1)) {
    case static_cast<int>(PrefKind::Int): {
      if (select.columnType(2) != SQLITE_INTEGER) return std::string("integer column is not an integer");
      const int64_t v = select.columnInt(2);
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        return std::string("integer out of 32-bit range");
      }
      return PrefValue(static_cast<int32_t>(v));
    }
    case static_cast<int>(PrefKind::Float): {
      // ivalue holds the exact bits (REAL would lose -0 and NaN); fvalue is the same number for people
      // reading the file, and what a row written by another tool may carry alone.
      if (select.columnType(2) == SQLITE_INTEGER) {
        const int64_t bits = select.columnInt(2);
        if (bits < 0 || bits > std::numeric_limits<uint32_t>::max()) return std::string("float bits out of range");
        return PrefValue(std::bit_cast<float>(static_cast<uint32_t>(bits)));
      }
      if (select.columnType(3) == SQLITE_FLOAT || select.columnType(3) == SQLITE_INTEGER) {
        return PrefValue(static_cast<float>(select.columnDouble(3)));
      }
      return std::string("float without a number");
    }
    case static_cast<int>(PrefKind::String):
      if (select.columnType(4) != SQLITE_TEXT) return std::string("text column is not text");
      return PrefValue(select.columnText(4));
    default:
      return std::string("unknown kind");
  }
}

}  // namespace

PrefsRows readPrefsRows(sqlite3* db, const SqliteStoreNames& names) {
  PrefsRows rows;
  SqliteStatement select(db, "SELECT key, kind, ivalue, fvalue, svalue FROM " + names.table);
  while (select.step()) {
    if (select.columnType(0) != SQLITE_TEXT) {
      // Another tool's row, not ours to read or delete: the rest of the store is still sound.
      rows.unreadable.push_back("a saved row whose key is not text (" + std::string(columnTypeName(select.columnType(0))) +
                                ") is skipped and left as it is");
      continue;
    }
    std::string key = select.columnText(0);
    auto value = rowValue(select);
    if (auto* why = std::get_if<std::string>(&value)) {
      rows.unreadable.push_back("saved value of \"" + key + "\" cannot be read (" + *why +
                                "); it reads as its default until the game stores it again");
      continue;
    }
    rows.values.emplace(std::move(key), std::move(std::get<PrefValue>(value)));
  }
  return rows;
}

}  // namespace engine
