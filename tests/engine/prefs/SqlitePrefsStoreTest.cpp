/*
 * Tests the SQLite store on real files: who may open it, what survives a kill, and what happens to
 * a store that is damaged, foreign or out of reach. Each opening is judged by three results: a
 * null backend with an error means refused, a backend with a notice means usable but with
 * something to tell, and a backend with neither is what openClean() expects. Damage is done behind
 * the store's back, by writing files, by running SQL directly or by killing a child process. A
 * folder takes one open store at a time, so each Prefs must be destroyed before the next opening,
 * which also commits what it still holds.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/engine/prefs/TestStoreNames.h"

using engine::openSqlitePrefs;
using engine::Prefs;
namespace fs = std::filesystem;

namespace {

// An empty list gives an empty string, so comparing the result with "" prints the whole text of
// unexpected lines on failure.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// Opens the store and expects it to be clean (no notice, no error).
std::unique_ptr<Prefs> openClean(const fs::path& dir) {
  auto opened = openSqlitePrefs(dir, testStoreNames());
  EXPECT_EQ(opened.error, "");
  EXPECT_EQ(joined(opened.notices), "");
  // The store is described by the path it was opened under. Behind a link that is the link's own
  // path, not its target.
  EXPECT_EQ(opened.backend->describe(), (dir / "prefs.sqlite").string());
  return std::make_unique<Prefs>(std::move(opened.backend));
}

// Goes straight to SQLite, past Prefs, so close any Prefs on the file first. sqlite3_open creates
// a missing file, which lets a case build a foreign database from nothing.
void runSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  // Copied out because the error text belongs to SQLite and is freed on the next line. The result
  // is checked only after the handle is closed, since a fatal check returns at once.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

TEST(SqlitePrefs, ASecondGameOnTheSameDirIsRefusedUntilTheFirstQuits) {
  TempDir dir;
  auto first = openClean(dir.path());
  first->setInt("TotalCoinsEarned", 100);
  first->save();

  // Opened while first still holds the folder. The refusal has to name both the game and the
  // folder, so the player can tell what is in the way.
  auto second = openSqlitePrefs(dir.path(), testStoreNames());
  EXPECT_EQ(second.backend, nullptr);
  EXPECT_NE(second.error.find("another testgame"), std::string::npos) << second.error;
  EXPECT_NE(second.error.find(dir.path().string()), std::string::npos) << second.error;

  first.reset();
  auto again = openClean(dir.path());
  EXPECT_EQ(again->getInt("TotalCoinsEarned"), 100);
}

TEST(SqlitePrefs, ClosingTheStoreCommitsWhatIsPending) {
  TempDir dir;
  auto prefs = openClean(dir.path());
  prefs->setString("Timer", "2024-12-23 04:05:06");
  // Neither save() nor commitFrame() has run, so the value can only reach the file through the
  // closing itself.
  prefs.reset();
  EXPECT_EQ(openClean(dir.path())->getString("Timer"), "2024-12-23 04:05:06");
}

// Makes a text that can be recomputed from the frame number, 3000 to 5999 characters long. Frame
// 100 gives 3000 + 3700 % 3000 = 3700 times the letter w. Neighbouring frames differ in both
// letter and length, so a text left from another frame shows.
std::string textFor(int32_t i) { return std::string(3000 + (i * 37) % 3000, static_cast<char>('a' + i % 26)); }

// A child commits one frame after another and reports each finished commit through a pipe; it is
// killed at some point after the given number of commits. Every reported frame must be there, and
// whatever frame came last must be whole.
class KilledWriter : public ::testing::TestWithParam<int32_t> {};

TEST_P(KilledWriter, LeavesEveryCommittedFrameWhole) {
  TempDir dir;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  // The store is opened in the child, after the fork, because an SQLite connection must not be
  // carried across one.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    auto opened = openSqlitePrefs(dir.path(), testStoreNames());
    // _exit skips destructors and exit handlers, so the child does not tear down its copies of dir
    // and of the test framework. The codes 2, 3 and 4 tell the parent's last message which step
    // failed.
    if (!opened.backend || !opened.notices.empty()) _exit(2);
    Prefs prefs(std::move(opened.backend));
    for (int32_t i = 1;; ++i) {
      prefs.setInt("frame", i);
      prefs.setFloat("half", static_cast<float>(i) * 0.5f);
      prefs.setString("text", textFor(i));
      prefs.setInt("k" + std::to_string(i), i);
      // Each frame removes the previous frame's key and adds its own, so a whole frame leaves
      // exactly one: after frame 5 there is gone5 and no gone4. A frame written by halves would
      // leave both or neither.
      if (i > 1) prefs.deleteKey("gone" + std::to_string(i - 1));
      prefs.setInt("gone" + std::to_string(i), i);
      prefs.commitFrame();
      if (!prefs.lastError().empty()) _exit(3);
      // Sent only after the commit has finished, so a number the parent reads stands for a frame
      // that must be on disk. Writes this small go into a pipe whole, so the reader does not see
      // half a number.
      if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  // Without this the parent would hold a write end itself, and read() would wait forever instead
  // of reporting the end if the child died.
  close(pipeFds[1]);
  int32_t reported = 0;
  // The numbers arrive in order from 1, so with a parameter of 25 the loop ends once frame 25 is
  // reported.
  while (reported < GetParam()) {
    ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported))
        << "writer died early";
  }
  // The child has gone on committing in the meantime, so the kill can land at any point of a later
  // frame.
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(pipeFds[0]);
  // The child loops without end, so a normal exit means that one of its own checks failed.
  ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);

  // No notice is allowed: a killed writer must not look like a broken store, and its hold on the
  // folder must have ended with it.
  auto prefs = openClean(dir.path());
  int32_t frame = prefs->getInt("frame");
  // The child may have committed more frames than the parent read, so only a lower count is an
  // error.
  ASSERT_GE(frame, reported);
  EXPECT_EQ(prefs->getFloat("half"), static_cast<float>(frame) * 0.5f);
  EXPECT_EQ(prefs->getString("text"), textFor(frame));
  // These keys are never deleted, so each frame up to the last must have left its own. The check
  // after the loop makes sure that nothing of the following frame got in.
  for (int32_t i = 1; i <= frame; ++i) ASSERT_EQ(prefs->getInt("k" + std::to_string(i)), i) << i;
  EXPECT_FALSE(prefs->hasKey("k" + std::to_string(frame + 1)));
  EXPECT_EQ(prefs->getInt("gone" + std::to_string(frame)), frame);
  EXPECT_FALSE(prefs->hasKey("gone" + std::to_string(frame - 1)));
}

INSTANTIATE_TEST_SUITE_P(AfterCommits, KilledWriter, ::testing::Values(1, 25, 200));

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct BrokenStoreCase {
  const char* name;
  // Runs on an empty folder and leaves the bad files in it, with no store open.
  std::function<void(const TempDir&)> damage;
  const char* reason;  // a word the notice gives as the cause
};

// Writes about 40,000 characters, enough for the case that cuts the file in half to lose real
// content. The store is closed on return, so callers may change its file directly.
void storeSomeValues(const fs::path& dir) {
  auto prefs = openClean(dir);
  for (int i = 0; i < 200; ++i) prefs->setString("key" + std::to_string(i), std::string(200, 'v'));
  prefs->save();
}

std::vector<BrokenStoreCase> brokenStores() {
  return {
      {"Garbage",
       [](const TempDir& dir) {
         writeFile(dir / "prefs.sqlite", std::string(5000, '\x5a'));
         // A log beside the database lets the test check that the two are moved together.
         writeFile(dir / "prefs.sqlite-wal", "not a log either");
       },
       "not a database"},
      {"ZeroBytes", [](const TempDir& dir) { writeFile(dir / "prefs.sqlite", ""); }, "empty"},
      {"Truncated",
       [](const TempDir& dir) {
         storeSomeValues(dir.path());
         fs::resize_file(dir / "prefs.sqlite", fs::file_size(dir / "prefs.sqlite") / 2);
       },
       "malformed"},
      {"OtherSchema",
       [](const TempDir& dir) { runSql(dir / "prefs.sqlite", "CREATE TABLE notes(id INTEGER, body TEXT)"); },
       "not a testgame store"},
      {"NewerVersion",
       [](const TempDir& dir) {
         storeSomeValues(dir.path());
         // Only the version number changes and the values stay intact, yet the store must still be
         // set aside and not read.
         runSql(dir / "prefs.sqlite", "PRAGMA user_version = 99");
       },
       "version 99"},
  };
}

class BrokenStore : public ::testing::TestWithParam<BrokenStoreCase> {};

TEST_P(BrokenStore, IsMovedAsideKeptWholeAndReplacedByAFreshStore) {
  TempDir dir;
  GetParam().damage(dir);
  // The originals are read before the opening, which moves them away.
  const std::string original = readFile(dir / "prefs.sqlite");
  const bool hadLog = fs::exists(dir / "prefs.sqlite-wal");
  const std::string originalLog = hadLog ? readFile(dir / "prefs.sqlite-wal") : "";

  auto opened = openSqlitePrefs(dir.path(), testStoreNames());
  ASSERT_EQ(opened.error, "");
  ASSERT_NE(opened.backend, nullptr);
  ASSERT_EQ(opened.notices.size(), 1u) << joined(opened.notices);
  const std::string& notice = opened.notices[0];
  EXPECT_NE(notice.find(GetParam().reason), std::string::npos) << notice;

  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    static const std::regex kMovedName(R"(prefs\.sqlite\.broken-\d{8}-\d{6})");
    // The whole name must match, so a moved log with its "-wal" ending is not counted as a second
    // store.
    if (std::regex_match(entry.path().filename().string(), kMovedName)) moved.push_back(entry.path());
  }
  ASSERT_EQ(moved.size(), 1u) << notice;
  EXPECT_NE(notice.find(moved[0].string()), std::string::npos) << "the notice names where the old file went: " << notice;
  EXPECT_EQ(readFile(moved[0]), original) << "the old store is kept byte for byte";
  if (hadLog) {
    // SQLite finds a log by the database's name plus "-wal", so the kept copy can be opened with
    // its log only if both get the same new name.
    EXPECT_EQ(readFile(moved[0].string() + "-wal"), originalLog);
  }

  auto fresh = std::make_unique<Prefs>(std::move(opened.backend));
  // Some of the cases stored key7 before the damage, so finding it would mean that old content had
  // leaked into the new store.
  EXPECT_FALSE(fresh->hasKey("key7"));
  fresh->setInt("TotalCoinsEarned", 100);
  fresh->save();
  EXPECT_EQ(fresh->lastError(), "");
  fresh.reset();
  EXPECT_EQ(openClean(dir.path())->getInt("TotalCoinsEarned"), 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenStore, ::testing::ValuesIn(brokenStores()),
                         [](const auto& info) { return std::string(info.param.name); });

// A row whose value cannot be read costs that key only: the store stays where it is, the key reads as its
// default and its row is left alone until the game writes the key.
TEST(SqlitePrefs, OneUnreadableValueReadsAsItsDefaultAndKeepsTheStore) {
  struct Case {
    const char* name;
    const char* sql;
    const char* reason;
  };
  // Each statement spoils the row of key7 and no other. 99999999999 is beyond the largest 32-bit
  // integer, 2147483647, and 4294967296 is 2^32, one more than the largest unsigned 32-bit
  // pattern.
  const Case cases[] = {
      {"text in an integer", "UPDATE test_prefs SET kind = 0, ivalue = 'eleven', svalue = NULL WHERE key = 'key7'",
       "not an integer"},
      {"integer past 32 bits", "UPDATE test_prefs SET kind = 0, ivalue = 99999999999, svalue = NULL WHERE key = 'key7'",
       "32-bit"},
      {"float without a number", "UPDATE test_prefs SET kind = 1, ivalue = NULL, fvalue = NULL, svalue = NULL WHERE key = 'key7'",
       "float"},
      {"text kind without text", "UPDATE test_prefs SET svalue = NULL WHERE key = 'key7'", "not text"},
      // A float's bits are an unsigned 32-bit pattern; anything else was not written by us.
      {"negative float bits", "UPDATE test_prefs SET kind = 1, ivalue = -1, fvalue = 0, svalue = NULL WHERE key = 'key7'",
       "float bits"},
      {"float bits past 32 bits",
       "UPDATE test_prefs SET kind = 1, ivalue = 4294967296, fvalue = 0, svalue = NULL WHERE key = 'key7'", "float bits"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    storeSomeValues(dir.path());
    runSql(dir / "prefs.sqlite", c.sql);
    auto opened = openSqlitePrefs(dir.path(), testStoreNames());
    ASSERT_NE(opened.backend, nullptr) << c.name;
    ASSERT_EQ(opened.notices.size(), 1u) << c.name << ": " << joined(opened.notices);
    EXPECT_NE(opened.notices[0].find("\"key7\""), std::string::npos) << opened.notices[0];
    EXPECT_NE(opened.notices[0].find(c.reason), std::string::npos) << opened.notices[0];
    {
      // The block ends this Prefs before the next opening and commits key9 on the way out. That
      // commit must write the changed key only, or the bad row would be replaced by a default.
      Prefs prefs(std::move(opened.backend));
      EXPECT_EQ(prefs.getInt("key7", -1), -1) << c.name;
      EXPECT_EQ(prefs.getString("key7", "default"), "default") << c.name;
      EXPECT_EQ(prefs.getString("key8"), std::string(200, 'v')) << c.name;
      prefs.setInt("key9", 9);
    }
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << c.name << ": " << entry.path();
    }
    {
      // Still unreadable on the next start: nothing rewrote the row.
      auto again = openSqlitePrefs(dir.path(), testStoreNames());
      // Getting the notice a second time shows that the row of key7 is still as the SQL left it,
      // although key9 was saved in between.
      EXPECT_EQ(again.notices.size(), 1u) << c.name;
      Prefs prefs(std::move(again.backend));
      EXPECT_EQ(prefs.getInt("key9"), 9) << c.name;
      // Committed when this block closes the store, without a notice at the opening that follows.
      prefs.setInt("key7", 70);
    }
    // Once the game writes the key, its row is whole again.
    EXPECT_EQ(openClean(dir.path())->getInt("key7"), 70) << c.name;
  }
}

// A row whose key is not text (another tool's write) costs that row only: the rest still reads, the store
// stays in place and the row is left as it was.
TEST(SqlitePrefs, ARowWhoseKeyIsNotTextIsSkippedAndTheStoreKept) {
  TempDir dir;
  storeSomeValues(dir.path());
  // The key has the same bytes as the text key but is a BLOB, and SQLite does not treat a BLOB and
  // a text as equal, so both rows can exist side by side.
  runSql(dir / "prefs.sqlite", "INSERT INTO test_prefs VALUES(CAST('TotalCoinsEarned' AS BLOB), 0, 5, NULL, NULL)");
  // The first start finds no text key, reads -1 and saves 40 on closing. The second reads that 40
  // and must still report the foreign row.
  for (int start = 0; start < 2; ++start) {
    auto opened = openSqlitePrefs(dir.path(), testStoreNames());
    ASSERT_NE(opened.backend, nullptr);
    ASSERT_EQ(opened.notices.size(), 1u) << joined(opened.notices);
    EXPECT_NE(opened.notices[0].find("key is not text"), std::string::npos) << opened.notices[0];
    Prefs prefs(std::move(opened.backend));
    EXPECT_EQ(prefs.getString("key8"), std::string(200, 'v'));
    // The text key the game writes lives beside the foreign row.
    EXPECT_EQ(prefs.getInt("TotalCoinsEarned", -1), start == 0 ? -1 : 40);
    prefs.setInt("TotalCoinsEarned", 40);
  }
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();
  }
  // Prefs skips this row, so only a direct query can show that it is still there.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM test_prefs WHERE typeof(key) = 'blob'", -1, &count, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), 1) << "the foreign row is left in place";
  sqlite3_finalize(count);
  sqlite3_close(db);
}

// The store may be a link (saves kept on another drive). One that reaches a store opens it; one whose
// target is missing is refused with nothing replaced, so the progress is there when the target returns.
TEST(SqlitePrefs, AStoreBehindALinkOpensAndAMissingTargetIsRefusedUntouched) {
  TempDir dir;
  const fs::path elsewhere = dir / "drive";
  fs::create_directories(elsewhere);
  storeSomeValues(elsewhere);
  const fs::path data = dir / "data";
  fs::create_directories(data);

  // Only the database file is a link. The folder given to the store is data, so that is where the
  // store is opened.
  fs::create_symlink(elsewhere / "prefs.sqlite", data / "prefs.sqlite");
  {
    auto prefs = openClean(data);
    EXPECT_EQ(prefs->getString("key8"), std::string(200, 'v'));
  }

  // Renaming the target's folder leaves the link pointing at nothing, as an unmounted drive would.
  fs::rename(elsewhere, dir / "unmounted");
  auto refused = openSqlitePrefs(data, testStoreNames());
  EXPECT_EQ(refused.backend, nullptr);
  EXPECT_NE(refused.error.find("link"), std::string::npos) << refused.error;
  // is_symlink looks at the link itself, while exists() would follow it and report false for a
  // missing target.
  EXPECT_TRUE(fs::is_symlink(data / "prefs.sqlite"));
  EXPECT_FALSE(fs::exists(elsewhere)) << "nothing is created in the link's place";

  // With the target back under its old name the same link works again, and the old values show
  // that the refusal cost nothing.
  fs::rename(dir / "unmounted", elsewhere);
  EXPECT_EQ(openClean(data)->getString("key8"), std::string(200, 'v'));
}

TEST(SqlitePrefs, AFirstStartKilledWhileCreatingTheStoreLeavesNothingToComplainAbout) {
  TempDir dir;
  // What a kill in the middle of building the very first store leaves behind.
  writeFile(dir / "prefs.sqlite.creating", std::string(3000, '\x11'));
  writeFile(dir / "prefs.sqlite.creating-journal", "half a journal");
  // There is no prefs.sqlite yet, so this still counts as a first start. The leftovers hold no
  // usable database, and they must be cleared away without a notice.
  auto prefs = openClean(dir.path());
  prefs->setInt("TotalCoinsEarned", 7);
  prefs.reset();
  EXPECT_EQ(openClean(dir.path())->getInt("TotalCoinsEarned"), 7);
  EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.creating"));
  EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.creating-journal"));
}

TEST(SqlitePrefs, AnUnusableDataDirFallsBackToMemoryWithANotice) {
  TempDir dir;
  writeFile(dir / "file", "a file, not a folder");
  // The path runs through a plain file, so the folder cannot be created whatever rights the tests
  // run with.
  auto opened = openSqlitePrefs(dir / "file" / "washday", testStoreNames());
  EXPECT_EQ(opened.error, "");
  ASSERT_NE(opened.backend, nullptr);
  // The backend is a working one that holds values in memory, and its description says that the
  // file behind it is not open yet.
  EXPECT_EQ(opened.backend->describe(), (dir / "file" / "washday" / "prefs.sqlite").string() + " (not open yet)");
  ASSERT_EQ(opened.notices.size(), 1u);
  EXPECT_NE(opened.notices[0].find("saving is tried again"), std::string::npos) << opened.notices[0];

  Prefs prefs(std::move(opened.backend));
  prefs.setInt("TotalCoinsEarned", 5);
  prefs.commitFrame();
  EXPECT_EQ(prefs.getInt("TotalCoinsEarned"), 5);
  // The game is told that this run's progress is not saved.
  EXPECT_TRUE(prefs.unsaved());
  EXPECT_EQ(prefs.saveFailure(), "the data folder cannot be used");
}

// The store carries the names its app gives: its table, its marker and its lock file; a store of another
// app is not read as ours.
TEST(SqlitePrefs, TheStoreCarriesTheNamesItsAppGives) {
  TempDir dir;
  {
    auto prefs = openClean(dir.path());
    prefs->setInt("key1", 11);
    prefs->save();
    // Checked while the store is open, since that is when the lock file is needed.
    EXPECT_TRUE(fs::exists(dir / "testgame.lock"));
  }
  sqlite3* db = nullptr;
  // Opened read-only, so that looking at the store cannot change it.
  ASSERT_EQ(sqlite3_open_v2((dir / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ivalue, (SELECT application_id FROM pragma_application_id) FROM test_prefs "
                               "WHERE key = 'key1'",
                               -1, &query, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  EXPECT_EQ(sqlite3_step(query), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(query, 0), 11);
  EXPECT_EQ(sqlite3_column_int(query, 1), testStoreNames().applicationId);
  sqlite3_finalize(query);
  sqlite3_close(db);

  // Only the app name and the id change. Table and lock file stay the same, so the id in the file
  // is what has to tell the two apps apart.
  engine::SqliteStoreNames other = testStoreNames();
  other.app = "othergame";
  other.applicationId = 0x4f544852;
  auto opened = openSqlitePrefs(dir.path(), other);
  ASSERT_NE(opened.backend, nullptr);
  ASSERT_EQ(opened.notices.size(), 1u) << joined(opened.notices);
  EXPECT_NE(opened.notices[0].find("not a othergame store"), std::string::npos) << opened.notices[0];
  // The other app gets a backend and a notice, not an error, but must start without the first
  // app's key.
  EXPECT_FALSE(Prefs(std::move(opened.backend)).hasKey("key1"));
}

// Names that cannot be spelled into SQL or into a path are refused before anything is touched.
TEST(SqlitePrefs, StoreNamesThatCannotBeUsedAreRefused) {
  struct Case {
    const char* name;
    std::function<void(engine::SqliteStoreNames&)> spoil;
    const char* reason;
  };
  // Each entry spoils one name in a set that is otherwise valid, so the refusal has to come from
  // that name. The lock file with a NUL gives its length, 10, since the literal would otherwise
  // end after "game".
  const Case cases[] = {
      {"no app name", [](auto& n) { n.app = ""; }, "no app name"},
      {"empty table", [](auto& n) { n.table = ""; }, "table name"},
      {"table with SQL in it", [](auto& n) { n.table = "t; DROP TABLE x"; }, "table name"},
      {"table starting with a digit", [](auto& n) { n.table = "1prefs"; }, "table name"},
      {"table with a quote", [](auto& n) { n.table = "pre\"fs"; }, "table name"},
      {"application id of an empty file", [](auto& n) { n.applicationId = 0; }, "application id 0"},
      {"empty lock file", [](auto& n) { n.lockFile = ""; }, "lock file name"},
      {"lock file in another folder", [](auto& n) { n.lockFile = "../game.lock"; }, "lock file name"},
      {"lock file that is the folder", [](auto& n) { n.lockFile = ".."; }, "lock file name"},
      {"lock file with a NUL", [](auto& n) { n.lockFile = std::string("game\0.lock", 10); }, "lock file name"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    engine::SqliteStoreNames names = testStoreNames();
    c.spoil(names);
    // The data folder does not exist yet, so its absence afterwards shows that the names were
    // checked before anything was created.
    auto opened = openSqlitePrefs(dir / "data", names);
    EXPECT_EQ(opened.backend, nullptr) << c.name;
    EXPECT_NE(opened.error.find(c.reason), std::string::npos) << c.name << ": " << opened.error;
    EXPECT_FALSE(fs::exists(dir / "data")) << c.name;
  }
  // The names the tests use are fine.
  EXPECT_EQ(engine::refuseStoreNames(testStoreNames()), "");
}

}  // namespace
