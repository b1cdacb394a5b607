// A file kept aside never lands on an older kept copy, nor on the name of one's log beside it.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/prefs/AsideName.h"
#include "tests/engine/prefs/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(AsideName, NeverTheNameOfAFileAlreadyKept) {
  TempDir dir;
  const fs::path file = dir / "prefs.sqlite";
  std::ofstream(file) << "broken";

  const std::optional<fs::path> first = engine::freeAsideName(file);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->string().rfind(file.string() + ".broken-", 0), 0u) << *first;
  EXPECT_FALSE(fs::exists(*first));
  std::ofstream(*first) << "kept earlier";

  const std::optional<fs::path> second = engine::freeAsideName(file);
  ASSERT_TRUE(second);
  EXPECT_NE(*second, *first);
  EXPECT_FALSE(fs::exists(*second));

  // A name whose log is still there is taken too, when the log has to move with the file.
  std::ofstream(second->string() + "-wal") << "log of an older copy";
  const std::optional<fs::path> third = engine::freeAsideName(file, {"", "-wal"});
  ASSERT_TRUE(third);
  EXPECT_NE(*third, *first);
  EXPECT_NE(*third, *second);
  EXPECT_FALSE(fs::exists(third->string() + "-wal"));
}

}  // namespace
