#include "engine/prefs/SqlitePrefsBackend.h"

#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <utility>

#include "engine/prefs/SqliteError.h"
#include "engine/prefs/SqlitePrefsSchema.h"
#include "engine/prefs/SqliteReadOnly.h"
#include "engine/prefs/SqliteStatement.h"

namespace engine {
namespace {

// What a failed write means to the player.
std::string causeOf(const std::exception& e, const std::filesystem::path& file) {
  const auto* sqlite = dynamic_cast<const SqliteError*>(&e);
  switch (sqlite ? sqlite->code() & 0xff : SQLITE_ERROR) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
      return readOnlyCause(file);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program holds the save file";
    case SQLITE_IOERR:
      return "the disk cannot be written";
    default:
      return "the save file cannot be written";
  }
}

}  // namespace

SqlitePrefsBackend::SqlitePrefsBackend(sqlite3* db, std::filesystem::path file, int lockFd,
                                       const SqliteStoreNames& names)
    : db_(db), file_(std::move(file)), lockFd_(lockFd), names_(names) {
  try {
    const PrefsWriteSql sql = prefsWriteSql(names_);
    upsert_ = std::make_unique<SqliteStatement>(db_, sql.upsert);
    erase_ = std::make_unique<SqliteStatement>(db_, sql.erase);
    eraseAll_ = std::make_unique<SqliteStatement>(db_, sql.eraseAll);
    begin_ = std::make_unique<SqliteStatement>(db_, "BEGIN IMMEDIATE");
    commit_ = std::make_unique<SqliteStatement>(db_, "COMMIT");
  } catch (...) {
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
    begin_.reset();
    sqlite3_close(db_);
    if (lockFd_ >= 0) ::close(lockFd_);
    throw;
  }
}

SqlitePrefsBackend::~SqlitePrefsBackend() {
  upsert_.reset();
  erase_.reset();
  eraseAll_.reset();
  begin_.reset();
  commit_.reset();
  // Closing the last connection checkpoints the WAL into the main file; only then give up the lock.
  sqlite3_close(db_);
  if (lockFd_ >= 0) ::close(lockFd_);
}

std::map<std::string, PrefValue> SqlitePrefsBackend::loadAll() {
  try {
    return readPrefsRows(db_, names_).values;
  } catch (const std::exception& e) {
    throw PrefsError(e.what());
  }
}

void SqlitePrefsBackend::commit(const std::vector<PrefChange>& changes, bool clearAllFirst) {
  try {
    begin_->step();
    begin_->reset();
  } catch (const std::exception& e) {
    begin_->reset();
    throw PrefsError(e.what(), causeOf(e, file_));
  }
  try {
    if (clearAllFirst) {
      eraseAll_->step();
      eraseAll_->reset();
    }
    for (const PrefChange& change : changes) {
      SqliteStatement& statement = change.value ? *upsert_ : *erase_;
      statement.bindText(1, change.key);
      if (change.value) {
        const PrefValue& value = *change.value;
        // Columns left unbound are NULL: reset() clears the bindings of the previous row.
        statement.bindInt(2, static_cast<int64_t>(kindOf(value)));
        if (const auto* i = std::get_if<int32_t>(&value)) statement.bindInt(3, *i);
        if (const auto* f = std::get_if<float>(&value)) {
          statement.bindInt(3, std::bit_cast<uint32_t>(*f));
          // SQLite stores NaN as NULL, which is fine for a column only people read.
          statement.bindDouble(4, *f);
        }
        if (const auto* s = std::get_if<std::string>(&value)) statement.bindText(5, *s);
      }
      statement.step();
      statement.reset();
    }
    commit_->step();
    commit_->reset();
  } catch (const std::exception& e) {
    upsert_->reset();
    erase_->reset();
    eraseAll_->reset();
    commit_->reset();
    // A failed COMMIT may already have rolled back; a second rollback then reports an error we ignore.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw PrefsError(e.what(), causeOf(e, file_));
  }
}

}  // namespace engine
