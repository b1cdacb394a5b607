// An output flag must never be able to write over the saved game: any path that reaches into the data
// folder, by name, by "..", or through a link (even one whose target does not exist yet), is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/OutputPaths.h"
#include "app/RunPlan.h"
#include "tests/app/ParseArgs.h"
#include "tests/support/GameProcess.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

using app_test::parse;

// Parsing and refusing are separate steps: each row must parse without an error, and only
// refuseOutputsInDataDir, which looks at the file system, tells the paths apart.
TEST(OutputPaths, AnOutputReachingIntoTheDataFolderIsRefused) {
  TempDir root;
  const fs::path data = root.path() / "data";
  fs::create_directories(data / "sub");
  std::ofstream(data / "prefs.sqlite") << "saves";
  fs::create_directory_symlink(data, root.path() / "data-link");
  fs::create_symlink(data / "prefs.sqlite", root.path() / "to-store");
  // The link is made although its target is missing. Writing through it would create not-yet
  // inside the data folder, so a check that only follows existing files would let it pass.
  fs::create_symlink(data / "not-yet", root.path() / "dangling");
  // As text this path begins with that of the data folder, yet it is a sibling. Comparing plain
  // string prefixes would wrongly refuse it.
  fs::create_directories(root.path() / "data-other");
  struct Case {
    const char* flag;
    fs::path path;
    bool refused;
  };
  // Two rows use ".." in opposite ways: data/sub/../prefs.sqlite is still inside the folder, while
  // data/../shot.png comes out beside it and is allowed.
  const Case cases[] = {
      {"--transcript", data / "prefs.sqlite", true},
      {"--transcript", data / "new.jsonl", true},
      {"--transcript", data / "sub" / ".." / "prefs.sqlite", true},
      {"--transcript", data, true},
      {"--transcript", root.path() / "data-link" / "prefs.sqlite", true},
      {"--transcript", root.path() / "to-store", true},
      {"--transcript", root.path() / "dangling", true},
      {"--screenshot", data / "shot.png", true},
      {"--screenshot", root.path() / "data-link" / "sub" / "shot.png", true},
      {"--transcript", root.path() / "run.jsonl", false},
      {"--transcript", root.path() / "data-other" / "run.jsonl", false},
      {"--screenshot", root.path() / "data" / ".." / "shot.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flag) + " " + c.path.string());
    ParsedOptions parsed = parse({"--data-dir", data.string(), c.flag, c.path.string()});
    ASSERT_FALSE(parsed.exitCode) << parsed.message;
    const std::optional<std::string> line = refuseOutputsInDataDir(parsed.options);
    EXPECT_EQ(line.has_value(), c.refused);
    if (line) {
      // The message has to begin with the flag and the path as the user typed it, not the path its
      // links resolve to.
      EXPECT_EQ(line->rfind(std::string(c.flag) + ": " + c.path.string() + " is inside the data folder", 0), 0u) << *line;
    }
  }
  // The data folder named with a trailing separator, or through a link, guards the same files.
  for (const fs::path& named : {fs::path(data.string() + "/"), root.path() / "data-link"}) {
    ParsedOptions other = parse({"--data-dir", named.string(), "--transcript", data.string()});
    EXPECT_TRUE(refuseOutputsInDataDir(other.options)) << named;
  }
  // The trailing separator must not make the guard too wide either: a file next to the data folder
  // stays allowed.
  ParsedOptions outside = parse({"--data-dir", data.string() + "/", "--transcript", (root.path() / "d.jsonl").string()});
  EXPECT_FALSE(refuseOutputsInDataDir(outside.options));
  // Here the folder is named by its link and the output by its real path, so both have to be
  // resolved before they are compared.
  ParsedOptions viaLink = parse({"--data-dir", (root.path() / "data-link").string(), "--transcript",
                                 (data / "prefs.sqlite").string()});
  EXPECT_TRUE(refuseOutputsInDataDir(viaLink.options));
}

// The data folder is deliberately not created here, so finding it afterwards would mean that
// planning had touched the disk before refusing.
TEST(OutputPaths, ARefusedOutputStopsTheRunBeforeAnythingIsOpened) {
  TempDir root;
  const fs::path data = root.path() / "data";
  ParsedOptions parsed = parse({"--headless", "--data-dir", data.string(), "--transcript", (data / "t.jsonl").string()});
  ASSERT_FALSE(parsed.exitCode) << parsed.message;
  // The refusal goes to stderr instead of into the returned planning, so the capture has to start
  // before planRun and end right after it.
  testing::internal::CaptureStderr();
  const RunPlanning planning = planRun(parsed.options);
  const std::string said = testing::internal::GetCapturedStderr();
  // A refused run yields no plan, only the exit code to leave with.
  EXPECT_FALSE(planning.plan);
  EXPECT_EQ(planning.exitCode, 2);
  EXPECT_NE(said.find("--transcript: "), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(data)) << "nothing is created in the data folder";
}

}  // namespace
