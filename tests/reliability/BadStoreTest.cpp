// The game binary started on a data dir whose store is damaged or odd: it always plays, says what it did
// about the store, and never loses the old file (a store it cannot read is moved aside byte for byte).
#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppIdentity.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "tests/support/GameProcess.h"

using testing_support::GameRun;
using testing_support::runGame;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void runSql(const fs::path& file, const std::string& sql, const std::string& bound = "") {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  if (!bound.empty()) sqlite3_bind_text(statement, 1, bound.data(), static_cast<int>(bound.size()), SQLITE_STATIC);
  EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

std::vector<std::string> gameArgs(const fs::path& data) {
  return {"--headless", "--level", "0", "--autoplay", "--data-dir", data.string()};
}

// Runs the game as the unprivileged "nobody" when we are root (root may write anywhere, so a read-only
// folder only shows as one to another user). Exit 127: the binary could not be started that way.
GameRun runGameUnprivileged(const std::vector<std::string>& args) {
  if (geteuid() != 0) return runGame(args);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  std::vector<std::string> strings = testing_support::gameArgv(args);
  std::vector<char*> argv;
  for (auto& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    const gid_t nogroup = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(nogroup) != 0 || setuid(65534) != 0) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  return testing_support::collectRun(pid, fds[0]);
}

// The stored coins and unlocked levels of a data dir, read as the game would (nullopt: not cleanly).
struct Progress {
  int32_t coins, unlocked;
};
std::optional<Progress> storedProgress(const fs::path& data) {
  engine::PrefsOpenResult opened = engine::openSqlitePrefs(data, app_identity::prefsStoreNames());
  // A notice about one unreadable value still leaves a store to read; any other notice does not.
  for (const auto& notice : opened.notices) {
    if (notice.find("cannot be read (") == std::string::npos || notice.find("moved") != std::string::npos) {
      return std::nullopt;
    }
  }
  if (!opened.error.empty() || !opened.backend) return std::nullopt;
  engine::Prefs prefs(std::move(opened.backend));
  return Progress{prefs.getInt("TotalCoinsEarned", -1), prefs.getInt("TotalLevelsUnlocked", -1)};
}

enum class Outcome {
  MovedAside,  // the file is renamed aside unchanged and the game starts on a fresh store
  KeptInPlace,  // the store is sound enough to use; it stays where it is
  KeyDefaulted,  // one value cannot be read: the store stays, that key starts from its default
  Untouched,  // the game cannot write here: it plays from memory and leaves the file as it was
};

struct BadStoreCase {
  const char* name;
  std::function<void(const fs::path& data)> damage;
  Outcome outcome;
  const char* said;  // what the game's output must say, empty when it has nothing to report
};

// A store a real game left after winning level 0 (and its progress), shared by the cases.
class BadStore : public ::testing::TestWithParam<BadStoreCase> {
 public:
  static void SetUpTestSuite() {
    played_ = new TempDir("washday-badstore-template");
    const GameRun run = runGame(gameArgs(played_->path()));
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(fs::exists(played_->path() / "prefs.sqlite"));
    auto progress = storedProgress(played_->path());
    ASSERT_TRUE(progress.has_value());
    ASSERT_EQ(progress->unlocked, 1);
    wonCoins_ = progress->coins;
  }
  static void TearDownTestSuite() {
    delete played_;
    played_ = nullptr;
  }
  static fs::path playedStore() { return played_->path() / "prefs.sqlite"; }
  static int32_t wonCoins() { return wonCoins_; }

 private:
  static inline TempDir* played_ = nullptr;
  static inline int32_t wonCoins_ = 0;
};

void copyPlayedStore(const fs::path& data) { fs::copy_file(BadStore::playedStore(), data / "prefs.sqlite"); }

std::vector<BadStoreCase> badStores() {
  return {
      {"Truncated",
       [](const fs::path& data) {
         copyPlayedStore(data);
         fs::resize_file(data / "prefs.sqlite", fs::file_size(data / "prefs.sqlite") / 2);
       },
       Outcome::MovedAside, "moved them to"},
      {"ZeroBytes", [](const fs::path& data) { writeFile(data / "prefs.sqlite", ""); }, Outcome::MovedAside,
       "the file is empty"},
      {"RandomBytes",
       [](const fs::path& data) {
         std::mt19937 random(99);
         std::string bytes(64 * 1024, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         writeFile(data / "prefs.sqlite", bytes);
       },
       Outcome::MovedAside, "moved them to"},
      {"AnotherSchema",
       [](const fs::path& data) {
         runSql(data / "prefs.sqlite", "CREATE TABLE scores(name TEXT, points INTEGER)");
         runSql(data / "prefs.sqlite", "INSERT INTO scores VALUES('kim', 12)");
       },
       Outcome::MovedAside, "not a washday store"},
      {"ValueColumnOfTheWrongKind",
       [](const fs::path& data) {
         copyPlayedStore(data);
         runSql(data / "prefs.sqlite", "UPDATE washday_prefs SET ivalue = 'many' WHERE key = 'TotalCoinsEarned'");
       },
       Outcome::KeyDefaulted, "TotalCoinsEarned"},
      // One value out of the 32-bit range costs that key only, never the save.
      {"IntegerOutOfRange",
       [](const fs::path& data) {
         copyPlayedStore(data);
         runSql(data / "prefs.sqlite",
                "INSERT OR REPLACE INTO washday_prefs(key, kind, ivalue) VALUES('DailyRewardLastClaimDay', 0, 99999999999)");
       },
       Outcome::KeptInPlace, "DailyRewardLastClaimDay"},
      // A well-formed row of another kind than the game reads: it reads as the default, nothing is lost.
      {"KeyHoldingAnotherKind",
       [](const fs::path& data) {
         copyPlayedStore(data);
         runSql(data / "prefs.sqlite",
                "UPDATE washday_prefs SET kind = 2, ivalue = NULL, svalue = 'one' WHERE key = 'TotalLevelsUnlocked'");
       },
       Outcome::KeptInPlace, ""},
      {"OneMegabyteKey",
       [](const fs::path& data) {
         copyPlayedStore(data);
         runSql(data / "prefs.sqlite", "INSERT INTO washday_prefs(key, kind, ivalue) VALUES(?1, 0, 5)",
                std::string(1 << 20, 'k'));
       },
       Outcome::KeptInPlace, ""},
      // A killed run left its last commit in the -wal without the -shm index, and the folder is read-only:
      // the progress is still read, the log's commit included.
      {"ReadOnlyFolderWithALogButNoIndex",
       [](const fs::path& data) {
         copyPlayedStore(data);
         const fs::path store = data / "prefs.sqlite";
         runSql(store, "UPDATE washday_prefs SET ivalue = ivalue - 50 WHERE key = 'TotalCoinsEarned'");
         const std::string older = readFile(store);
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
         int persist = 1;
         sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
         ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0; UPDATE washday_prefs SET ivalue = ivalue + 50 "
                                    "WHERE key = 'TotalCoinsEarned'", nullptr, nullptr, nullptr), SQLITE_OK);
         const std::string log = readFile(store.string() + "-wal");
         sqlite3_close(db);
         writeFile(store, older);
         writeFile(store.string() + "-wal", log);
         fs::remove(store.string() + "-shm");
         fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
       },
       Outcome::Untouched, "progress not saved"},
      // Another user's run left the -shm index: the message names it rather than calling the store
      // read-only, and the progress still shows.
      {"IndexOfAnotherUser",
       [](const fs::path& data) {
         copyPlayedStore(data);
         writeFile(data / "prefs.sqlite-shm", std::string(32768, '\0'));
         fs::permissions(data / "prefs.sqlite-shm", fs::perms::owner_read | fs::perms::owner_write |
                                                        fs::perms::group_read | fs::perms::others_read);
         fs::permissions(data / "prefs.sqlite", fs::perms::all);
         fs::permissions(data, fs::perms::all);
       },
       Outcome::Untouched, "prefs.sqlite-shm cannot be written"},
      {"ReadOnlyFolder",
       [](const fs::path& data) {
         copyPlayedStore(data);
         fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
       },
       Outcome::Untouched, "saving is tried again"},
  };
}

std::vector<fs::path> movedAside(const fs::path& data) {
  static const std::regex kMovedName(R"(prefs\.sqlite\.broken-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(data)) {
    if (std::regex_match(entry.path().filename().string(), kMovedName)) moved.push_back(entry.path());
  }
  return moved;
}

TEST_P(BadStore, TheGamePlaysSaysWhatItDidAndKeepsTheOldFile) {
  const BadStoreCase& c = GetParam();
  TempDir dir("washday-badstore");
  const fs::path data = dir.path() / "data";
  fs::create_directory(data);
  c.damage(data);
  const std::string original = readFile(data / "prefs.sqlite");

  const GameRun run = c.outcome == Outcome::Untouched ? runGameUnprivileged(gameArgs(data)) : runGame(gameArgs(data));
  if (c.outcome == Outcome::Untouched) fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
  if (run.status == 127) GTEST_SKIP() << "cannot start the game as an unprivileged user: " << run.output;
  // A run whose progress could not be saved says so and ends with 1 (the data folder cannot be used).
  ASSERT_EQ(run.status, c.outcome == Outcome::Untouched ? 1 : 0) << run.output;
  EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;

  const auto moved = movedAside(data);
  switch (c.outcome) {
    case Outcome::MovedAside: {
      ASSERT_EQ(moved.size(), 1u) << run.output;
      EXPECT_NE(run.output.find(moved[0].string()), std::string::npos) << "names where the file went\n" << run.output;
      EXPECT_EQ(readFile(moved[0]), original) << "the old file is kept byte for byte";
      // The fresh store holds what this run won.
      const auto progress = storedProgress(data);
      ASSERT_TRUE(progress.has_value());
      EXPECT_EQ(progress->unlocked, 1);
      EXPECT_GT(progress->coins, 0);
      break;
    }
    case Outcome::KeptInPlace: {
      EXPECT_TRUE(moved.empty());
      EXPECT_EQ(run.output.find("moved"), std::string::npos) << run.output;
      const auto progress = storedProgress(data);
      ASSERT_TRUE(progress.has_value());
      // The earlier win is still there and this one was added to it.
      EXPECT_GT(progress->coins, BadStore::wonCoins());
      break;
    }
    case Outcome::KeyDefaulted: {
      EXPECT_TRUE(moved.empty());
      const auto progress = storedProgress(data);
      ASSERT_TRUE(progress.has_value());
      // The other keys came through; the bad one started from 0 and holds this run's win alone.
      EXPECT_EQ(progress->unlocked, 1);
      EXPECT_EQ(progress->coins, BadStore::wonCoins());
      break;
    }
    case Outcome::Untouched: {
      EXPECT_TRUE(moved.empty());
      EXPECT_EQ(readFile(data / "prefs.sqlite"), original);
      // The run went on from the saved coins, though it could not save its own.
      std::smatch won;
      ASSERT_TRUE(std::regex_search(run.output, won, std::regex(R"(level 0 complete \(reward (\d+), coins (\d+)\))")))
          << run.output;
      EXPECT_EQ(std::stoi(won[2].str()), BadStore::wonCoins() + std::stoi(won[1].str())) << run.output;
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadStore, ::testing::ValuesIn(badStores()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
