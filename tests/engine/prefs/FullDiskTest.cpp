// The store on a disk that fills up and then gets space back: nothing is corrupted, nothing is moved aside,
// the changes wait in memory and land once space returns.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "tests/engine/prefs/FullDiskVfs.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/engine/prefs/TestStoreNames.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

std::unique_ptr<Prefs> openStore(const TempDir& dir) {
  engine::PrefsOpenResult opened = engine::openSqlitePrefs(dir.path(), testStoreNames());
  EXPECT_TRUE(opened.notices.empty()) << (opened.notices.empty() ? "" : opened.notices[0]);
  EXPECT_EQ(opened.error, "");
  return std::make_unique<Prefs>(std::move(opened.backend));
}

// Steps frames until the store has nothing pending, at most the longest back-off and one more.
int framesUntilClean(Prefs& prefs) {
  for (int frame = 1; frame <= Prefs::kMaxBackoffFrames + 1; ++frame) {
    prefs.commitFrame();
    if (!prefs.dirty()) return frame;
  }
  return -1;
}

TEST(FullDisk, ChangesWaitInMemoryAndLandOnceWhenSpaceReturns) {
  FullDiskVfs disk;
  TempDir dir;
  auto prefs = openStore(dir);
  prefs->setInt("TotalCoinsEarned", 100);
  prefs->commitFrame();
  ASSERT_FALSE(prefs->dirty());

  disk.setFull(true);
  prefs->setInt("TotalCoinsEarned", 350);
  prefs->setString("text", "Kim");
  prefs->commitFrame();
  EXPECT_TRUE(prefs->unsaved());
  EXPECT_EQ(prefs->saveFailure(), "the disk is full");
  EXPECT_EQ(prefs->getInt("TotalCoinsEarned"), 350);

  // Backing off: the next frames do not all hammer the full disk.
  const int before = disk.writeCalls();
  for (int frame = 0; frame < 10; ++frame) prefs->commitFrame();
  EXPECT_LT(disk.writeCalls() - before, 10 * 2);
  prefs->setInt("TotalLevelsUnlocked", 2);

  disk.setFull(false);
  EXPECT_GT(framesUntilClean(*prefs), 0);
  EXPECT_FALSE(prefs->unsaved());
  EXPECT_EQ(prefs->saveFailure(), "");
  EXPECT_EQ(prefs->lastError(), "");
  // Landed once: a clean frame writes nothing more.
  const int landed = disk.writeCalls();
  prefs->commitFrame();
  EXPECT_EQ(disk.writeCalls(), landed);
  prefs.reset();

  auto reopened = openStore(dir);
  EXPECT_EQ(reopened->getInt("TotalCoinsEarned"), 350);
  EXPECT_EQ(reopened->getString("text"), "Kim");
  EXPECT_EQ(reopened->getInt("TotalLevelsUnlocked"), 2);
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();
  }
}

// A first start on a full disk cannot even create the store: it is tried again with every commit's
// back-off, and once space returns everything the run earned is written.
TEST(FullDisk, AStoreThatCouldNotBeCreatedIsCreatedOnceSpaceReturns) {
  FullDiskVfs disk;
  TempDir dir;
  disk.setFull(true);
  engine::PrefsOpenResult opened = engine::openSqlitePrefs(dir.path(), testStoreNames());
  ASSERT_NE(opened.backend, nullptr);
  ASSERT_EQ(opened.notices.size(), 1u);
  EXPECT_NE(opened.notices[0].find("tried again"), std::string::npos) << opened.notices[0];
  auto prefs = std::make_unique<Prefs>(std::move(opened.backend));
  prefs->setInt("TotalCoinsEarned", 100);
  prefs->commitFrame();
  EXPECT_TRUE(prefs->unsaved());
  EXPECT_EQ(prefs->saveFailure(), "the disk is full");
  for (int frame = 0; frame < 10; ++frame) prefs->commitFrame();
  prefs->setInt("TotalLevelsUnlocked", 9);

  disk.setFull(false);
  EXPECT_GT(framesUntilClean(*prefs), 0);
  EXPECT_FALSE(prefs->unsaved());
  EXPECT_EQ(prefs->lastError(), "");
  prefs.reset();

  auto reopened = openStore(dir);
  EXPECT_EQ(reopened->getInt("TotalCoinsEarned"), 100);
  EXPECT_EQ(reopened->getInt("TotalLevelsUnlocked"), 9);
}

TEST(FullDisk, AStoreClosedWhileTheDiskIsFullKeepsItsLastCommit) {
  FullDiskVfs disk;
  TempDir dir;
  {
    auto prefs = openStore(dir);
    prefs->setInt("TotalCoinsEarned", 100);
    prefs->commitFrame();
    disk.setFull(true);
    prefs->setInt("TotalCoinsEarned", 999);
    prefs->save();
    EXPECT_TRUE(prefs->unsaved());
  }
  disk.setFull(false);
  auto reopened = openStore(dir);
  EXPECT_EQ(reopened->getInt("TotalCoinsEarned"), 100);
}

}  // namespace
