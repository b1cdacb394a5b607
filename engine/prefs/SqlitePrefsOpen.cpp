#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <system_error>

#include "engine/prefs/AsideName.h"
#include "engine/prefs/RetryingPrefsBackend.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "engine/prefs/SqlitePrefsSchema.h"
#include "engine/prefs/SqliteReadOnly.h"
#include "engine/prefs/SqliteStatement.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Result of trying one file: a ready connection, or why not. A broken store is moved aside; an
// unusable one (read-only, I/O error) is left alone.
struct OpenedStore {
  sqlite3* db = nullptr;
  std::string broken;
  std::string unusable;
  // Rows whose values cannot be read: the store is kept, those keys read as their defaults.
  std::vector<std::string> unreadableValues;
};

bool isBrokenCode(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

OpenedStore openStore(const fs::path& file, const SqliteStoreNames& names) {
  OpenedStore opened;
  sqlite3* db = nullptr;
  // One connection used by the main thread alone: SQLite's per-call mutex would only cost time.
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    (isBrokenCode(rc) ? opened.broken : opened.unusable) = message;
    return opened;
  }
  sqlite3_extended_result_codes(db, 1);
  // Closing a connection normally deletes the -wal file; until the file is known to be ours, that
  // could throw away part of a store we are about to move aside.
  int persistLog = 1;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistLog);
  // We hold the dir lock, so waiting only matters for a tool that has the file open for a moment.
  sqlite3_busy_timeout(db, 2000);
  try {
    StoreState state = inspectPrefsStore(db, names);
    // An index we cannot write (another user's) makes SQLite read-only without saying so at open.
    if (sqlite3_db_readonly(db, "main") == 1 || indexNotWritable(file)) {
      sqlite3_close(db);
      opened.unusable = readOnlyCause(file);
      return opened;
    }
    if (state == StoreState::Empty) createPrefsSchema(db, names);
    // Every value is read once here, so each unreadable row is reported before the game runs.
    opened.unreadableValues = readPrefsRows(db, names).unreadable;
    {
      SqliteStatement journal(db, "PRAGMA journal_mode = WAL");
      if (!journal.step() || journal.columnText(0) != "wal") {
        throw SqliteError(SQLITE_CANTOPEN, "cannot switch the journal to WAL");
      }
    }
    // FULL: a commit is on disk before the frame ends, so a purchase or an unlocked level survives a
    // power cut or an OS crash too, not only a killed game (which NORMAL would already cover). The game
    // saves in a handful of frames (menu picks, level ends, pause), and an fsync there costs well under
    // a frame; frames without changes commit nothing.
    sqliteExec(db, "PRAGMA synchronous = FULL");
    persistLog = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistLog);
    opened.db = db;
  } catch (const ForeignStoreError& e) {
    sqlite3_close(db);
    opened.broken = e.what();
  } catch (const SqliteError& e) {
    sqlite3_close(db);
    const bool readOnly = (e.code() & 0xff) == SQLITE_READONLY;
    (isBrokenCode(e.code()) ? opened.broken : opened.unusable) = readOnly ? readOnlyCause(file) : e.what();
  }
  return opened;
}

// Renames file (and its -wal, -shm and -journal, so the copy still opens with its last commits) to a
// name no file has yet. Returns the new name of the main file, or nullopt with why in error.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
  const std::optional<fs::path> aside = freeAsideName(file, {"", "-wal", "-shm", "-journal"});
  if (!aside) {
    error = "no free name next to " + file.string() + ".broken-*";
    return std::nullopt;
  }
  const fs::path target = *aside;
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path companion = file.string() + suffix;
    if (!fs::exists(companion, ec)) continue;
    fs::rename(companion, target.string() + suffix, ec);
    // A stale log left beside a fresh store would be replayed into it, so without this move there is
    // no fresh store either.
    if (ec) {
      error = "moved " + file.string() + " to " + target.string() + " but not its " + suffix + " file: " + ec.message();
      return std::nullopt;
    }
  }
  return target;
}

// Builds a new store beside `file` and renames it into place, so `file` is either absent or a complete
// store of ours: a first start killed half-way leaves only the side file, which the next start replaces.
// That is also why an empty `file` can only be damage, never a store we were creating.
bool createStore(const fs::path& file, const SqliteStoreNames& names, std::string& error) {
  const fs::path side = file.string() + ".creating";
  std::error_code ec;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(side.string() + suffix, ec);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(side.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  try {
    if (rc != SQLITE_OK) throw SqliteError(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqliteExec(db, "PRAGMA synchronous = FULL");
    createPrefsSchema(db, names);
  } catch (const SqliteError& e) {
    sqlite3_close(db);
    fs::remove(side, ec);
    error = e.what();
    return false;
  }
  sqlite3_close(db);
  fs::rename(side, file, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // The rename is only durable once the folder's entry is on disk.
  int dirFd = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// Opens `file`, creating a fresh store first when there is none. An existing file of zero bytes is
// reported as broken without opening it: SQLite would take it for an empty database and write into it.
OpenedStore openOrCreateStore(const fs::path& file, const SqliteStoreNames& names) {
  std::error_code ec;
  const auto status = fs::status(file, ec);
  if (fs::is_regular_file(status) && fs::file_size(file, ec) == 0 && !ec) {
    OpenedStore opened;
    opened.broken = "the file is empty";
    return opened;
  }
  if (!fs::exists(status)) {
    std::string error;
    if (!createStore(file, names, error)) {
      OpenedStore opened;
      opened.unusable = "cannot create it: " + error;
      return opened;
    }
  }
  return openStore(file, names);
}

std::string uriPath(const fs::path& file) {
  std::string out;
  for (char c : fs::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* const kHex = "0123456789ABCDEF";
      out += '%';
      out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      out += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

// The values of a copy of `file` and its -wal in a temporary folder (removed again); empty when there is
// no such folder or the copy cannot be read.
std::map<std::string, PrefValue> valuesOfACopy(const fs::path& file, const SqliteStoreNames& names) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "washday-read-XXXXXX").string();
  if (ec) pattern = "/tmp/washday-read-XXXXXX";
  if (!::mkdtemp(pattern.data())) return {};
  const fs::path folder = pattern;
  const fs::path copy = folder / file.filename();
  std::map<std::string, PrefValue> values;
  fs::copy_file(file, copy, ec);
  if (!ec) fs::copy_file(file.string() + "-wal", copy.string() + "-wal", ec);
  sqlite3* db = nullptr;
  if (!ec && sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    try {
      if (inspectPrefsStore(db, names) == StoreState::Ours) values = readPrefsRows(db, names).values;
    } catch (const std::exception&) {
      // Not readable even so: start empty.
    }
  }
  sqlite3_close(db);
  fs::remove_all(folder, ec);
  return values;
}

// The values of a store of ours that we may not write (a read-only folder or file), so such a run still
// shows the player's progress. Empty when there is none or it cannot be read.
std::map<std::string, PrefValue> readOnlyValues(const fs::path& file, const SqliteStoreNames& names) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0) return {};
  // A WAL store is read through its -shm index, which a read-only folder may not let us create; without
  // a -wal file every commit is in the main file, and reading it as immutable needs no index.
  const bool hasLog = fs::exists(file.string() + "-wal", ec);
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    if (hasLog && std::string(query) == "?immutable=1") break;
    const std::string uri = "file:" + uriPath(file) + query;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) ==
        SQLITE_OK) {
      try {
        if (inspectPrefsStore(db, names) == StoreState::Ours) {
          auto values = readPrefsRows(db, names).values;
          sqlite3_close(db);
          return values;
        }
      } catch (const std::exception&) {
        // Not readable this way; try the next, or start empty.
      }
    }
    sqlite3_close(db);
  }
  // A log without its index in a folder we may not write (a killed run's -wal): SQLite cannot build the
  // index there, so the store and its log are read from a copy in a folder of our own.
  return hasLog ? valuesOfACopy(file, names) : std::map<std::string, PrefValue>{};
}

// Why a data dir cannot take our saves, in the player's words; `why` is what failed.
std::string cannotSaveCause(const fs::path& dataDir, const std::string& why) {
  if (why.find("disk is full") != std::string::npos || why.find(std::strerror(ENOSPC)) != std::string::npos) {
    return "the disk is full";
  }
  struct statvfs fsInfo {};
  for (fs::path dir = dataDir; !dir.empty(); dir = dir.parent_path()) {
    // A file system of no blocks at all (sysfs, procfs) is not a full disk.
    if (::statvfs(dir.c_str(), &fsInfo) == 0) {
      return fsInfo.f_blocks > 0 && fsInfo.f_bavail == 0 ? "the disk is full" : "the data folder cannot be used";
    }
    if (dir == dir.parent_path()) break;
  }
  return "the data folder cannot be used";
}

// The store opened again for a retry, or null while it still cannot be written (another game holding the
// folder included: never two writers).
std::unique_ptr<PrefsBackend> reopenForWriting(const fs::path& dataDir, const SqliteStoreNames& names) {
  PrefsOpenResult again = openSqlitePrefs(dataDir, names);
  if (!again.error.empty() || !dynamic_cast<SqlitePrefsBackend*>(again.backend.get())) return nullptr;
  return std::move(again.backend);
}

PrefsOpenResult inMemory(PrefsOpenResult result, const fs::path& dataDir, const SqliteStoreNames& names,
                         const std::string& why, const fs::path& file = {}) {
  std::map<std::string, PrefValue> values =
      file.empty() ? std::map<std::string, PrefValue>{} : readOnlyValues(file, names);
  const bool read = !values.empty();
  // Commits fail until the store can be opened (space freed, the fault gone): each one tries again, with
  // Prefs's back-off, and the first that gets through writes all the run's changes. A run that never gets
  // there ends saying "progress not saved".
  result.backend = std::make_unique<RetryingPrefsBackend>(
      std::move(values), cannotSaveCause(dataDir, why), (dataDir / "prefs.sqlite").string(),
      [dataDir, names] { return reopenForWriting(dataDir, names); });
  std::error_code ec;
  const bool unread = !read && !file.empty() && fs::is_regular_file(file, ec) && fs::file_size(file, ec) > 0;
  result.notices.push_back(why +
                           (read     ? "; preferences are read from " + file.string() + " but"
                            : unread ? "; the saved progress in " + file.string() + " cannot be read, so preferences are"
                                     : "; preferences are") +
                           " kept in memory for now, and saving is tried again as the game goes on");
  return result;
}

}  // namespace

PrefsOpenResult openSqlitePrefs(const fs::path& dataDir, const SqliteStoreNames& names) {
  PrefsOpenResult result;
  result.error = refuseStoreNames(names);
  if (!result.error.empty()) return result;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) return inMemory(std::move(result), dataDir, names, "the data folder " + dataDir.string() + " cannot be made (" + ec.message() + ")");

  // One game per data dir. CLOEXEC keeps the lock from leaking into programs we spawn (a browser
  // started through xdg-open would otherwise hold it long after we quit).
  fs::path lockPath = dataDir / names.lockFile;
  int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd < 0) {
    const std::string why = std::strerror(errno);
    return inMemory(std::move(result), dataDir, names,
                    "the data folder " + dataDir.string() + " is not writable (" + lockPath.string() + ": " + why + ")",
                    dataDir / "prefs.sqlite");
  }
  if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    if (err == EWOULDBLOCK) {
      ::close(lockFd);
      result.error = "another " + names.app + " is already running on the data folder " + dataDir.string() + " (" +
                     lockPath.string() + " is locked); quit it or pass --data-dir with another folder";
      return result;
    }
    // Some network file systems have no locks; SQLite's own locking still keeps the file sound.
    result.notices.push_back("cannot lock " + lockPath.string() + " (" + std::strerror(err) +
                             "); going on without the single-game lock");
  }

  fs::path file = dataDir / "prefs.sqlite";
  // A link to saves that are not there now (a drive not mounted, a folder moved) must not be replaced by a
  // fresh store: the player's progress may come back with its target.
  if (fs::is_symlink(fs::symlink_status(file, ec)) && !fs::exists(fs::status(file, ec))) {
    ::close(lockFd);
    const fs::path target = fs::read_symlink(file, ec);
    result.error = "saved preferences " + file.string() + " are a link to " + target.string() +
                   ", which cannot be found; nothing was replaced: bring the file back, or remove the link to start "
                   "afresh";
    return result;
  }
  OpenedStore opened = openOrCreateStore(file, names);
  if (!opened.broken.empty()) {
    std::string moveError;
    std::optional<fs::path> moved = moveAside(file, moveError);
    if (!moved) {
      ::close(lockFd);
      return inMemory(std::move(result), dataDir, names, "saved preferences " + file.string() + " cannot be read (" + opened.broken +
                                             ") and cannot be moved aside (" + moveError + ")");
    }
    result.notices.push_back("saved preferences " + file.string() + " could not be read (" + opened.broken +
                             "); moved them to " + moved->string() + " and started a fresh store");
    opened = openOrCreateStore(file, names);
  }
  if (!opened.db) {
    ::close(lockFd);
    return inMemory(std::move(result), dataDir, names,
                    "cannot use saved preferences " + file.string() + " (" +
                        (opened.unusable.empty() ? opened.broken : opened.unusable) + ")",
                    opened.unusable.empty() ? fs::path() : file);
  }
  for (auto& line : opened.unreadableValues) result.notices.push_back(std::move(line));
  try {
    result.backend = std::make_unique<SqlitePrefsBackend>(opened.db, file, lockFd, names);
  } catch (const std::exception& e) {
    // The backend has closed the connection and the lock.
    return inMemory(std::move(result), dataDir, names, "cannot use saved preferences " + file.string() + " (" + e.what() + ")");
  }
  return result;
}

}  // namespace engine
