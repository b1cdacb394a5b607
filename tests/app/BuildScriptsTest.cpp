// The scripts behind make test and make bench, on small made-up inputs: what a contributor reads of them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/GameProcess.h"

using testing_support::GameRun;
using testing_support::runProgram;
using testing_support::TempDir;

namespace {

// WASHDAY_SOURCE_DIR has to be a string literal, since the compiler joins it to "/scripts/" here.
// The tests below run the scripts of the source tree, not copies of them.
const std::string kScripts = WASHDAY_SOURCE_DIR "/scripts/";

// The README made here names `ratio a/b 10x2` in two tables. The figure 25.0 meets the first goal,
// >= 20, and would miss the later <= 1, so the expected "met" also pins that the first goal found
// is the one that counts.
TEST(BenchSummary, EachFigureGetsItsGoalFromTheTableAndAVerdict) {
  TempDir dir("washday-bench-summary");
  // The table's shorthands: "... X" repeats the name before with its last word replaced, and a goal
  // ending in "each" covers the names left.
  std::ofstream(dir.path() / "README.md")
      << "| program | what | ratio line | goal |\n|---|---|---|---|\n"
         "| `bench_a` | a | `ratio a/b 10x2`, `... 20x2`, `... 30x2` | >= 20, <= 0.5 each |\n"
         "| `bench_c` | c | `fps software 1280x720`, `ratio low/high` | >= 60, none |\n"
         "\n| ratio line | goal |\n|---|---|\n| `ratio a/b 10x2` | <= 1 |\n";
  // Each stream is a temporary, so its file is flushed and closed at the semicolon, before the
  // script reads it. The "== build/bench_a" heading must not come back in the summary.
  std::ofstream(dir.path() / "bench.log") << "== build/bench_a\nratio a/b 10x2: 25.0\nratio a/b 20x2: 0.40\n"
                                              "ratio a/b 30x2: 0.61\nfps software 1280x720: not measured\n"
                                              "ratio low/high: 0.3\nratio unlisted: 7\n";
  const GameRun run = runProgram({"python3", kScripts + "bench-summary", (dir.path() / "README.md").string(),
                                  (dir.path() / "bench.log").string()});
  // A missed goal shows only in the text: 0.61 is above 0.5, yet the status is 0. The unmeasured
  // figure keeps its goal but gets no verdict and is left out of the closing count.
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output,
            "ratio a/b 10x2: 25.0 (goal >= 20: met)\n"
            "ratio a/b 20x2: 0.40 (goal <= 0.5: met)\n"
            "ratio a/b 30x2: 0.61 (goal <= 0.5: not met)\n"
            "fps software 1280x720: not measured (goal >= 60)\n"
            "ratio low/high: 0.3 (no goal)\n"
            "ratio unlisted: 7 (no goal)\n"
            "1 goal not met\n");
}

TEST(QuietCtest, ShowsProgressThenOnlyTheFailingTestsWithTheirOutput) {
  TempDir dir("washday-quiet-ctest");
  // ctest reads this file directly, so two shell commands stand in for a configured and built
  // project. One of the two fails, hence the 50% below.
  std::ofstream(dir.path() / "CTestTestfile.cmake")
      << "add_test(breaks \"sh\" \"-c\" \"echo the reason it broke; exit 1\")\n"
         "add_test(works \"sh\" \"-c\" \"echo all is well\")\n";
  const auto log = dir.path() / "test.log";
  const GameRun run = runProgram({"python3", kScripts + "quiet-ctest", dir.path().string(), log.string()});
  EXPECT_NE(run.status, 0) << "a failing test fails the run\n" << run.output;
  // Heading and output are matched as one string, so the reason has to follow its test's name with
  // nothing in between.
  EXPECT_NE(run.output.find("== breaks: ***Failed\nthe reason it broke\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("all is well"), std::string::npos) << "a passing test's output is left out\n"
                                                               << run.output;
  EXPECT_NE(run.output.find("50% tests passed, 1 tests failed out of 2"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("the whole ctest output: " + log.string()), std::string::npos) << run.output;
  std::ifstream kept(log);
  const std::string all((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  // The passing test is looked up in the log by name, since the console output is the short form.
  EXPECT_NE(all.find("works"), std::string::npos) << "the log keeps everything\n" << all;
}

}  // namespace
