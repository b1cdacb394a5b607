// The command line as a person meets it: one readable line per mistake, defaults in --help, and a start
// without a display that plays its demo away from the player's save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ConsoleTranscript.h"
#include "app/Options.h"
#include "tests/app/ParseArgs.h"
#include "tests/support/GameProcess.h"
#include "tests/support/ScopedEnv.h"

using testing_support::runGame;
using testing_support::TempDir;

namespace {

using app_test::parse;

struct Refusal {
  std::vector<std::string> args;
  const char* line;  // "<what>: <why>", as printed between "washday: " and the pointer to --help
};

// Every refusal is one line in one style; a near miss names the option meant.
TEST(CommandLine, EachRefusalIsOneLineNamingWhatAndWhy) {
  const Refusal cases[] = {
      {{"--frames", "0"}, "--frames: 0 is not a number of frames (1 or more)"},
      {{"--frames", "2.5"}, "--frames: 2.5 is not a number of frames (1 or more)"},
      {{"--max-seconds", "0", "--autoplay"}, "--max-seconds: 0 is not a number of seconds above 0"},
      {{"--max-seconds", "1e999", "--autoplay"}, "--max-seconds: 1e999 is not a number of seconds above 0"},
      {{"--seed", "-1"}, "--seed: -1 is not a seed (a whole number from 0 to 18446744073709551615)"},
      {{"--seed", "18446744073709551616"},
       "--seed: 18446744073709551616 is not a seed (a whole number from 0 to 18446744073709551615)"},
      {{"--clock-offset", "soon"}, "--clock-offset: soon is not a number of seconds from -315360000 to 315360000"},
      {{"--clock-offset", "1e10"}, "--clock-offset: 1e10 is not a number of seconds from -315360000 to 315360000"},
      {{"--clock-offset", "-315360001"},
       "--clock-offset: -315360001 is not a number of seconds from -315360000 to 315360000"},
      {{"--steps-per-frame", "0x10"}, "--steps-per-frame: 0x10 is not a whole number from 1 to 100"},
      {{"--steps-per-frame", " 5"}, "--steps-per-frame:  5 is not a whole number from 1 to 100"},
      {{"--steps-per-frame", "101"}, "--steps-per-frame: 101 is not a whole number from 1 to 100"},
      {{"--data-dir", ""}, "--data-dir: an empty value is not a folder"},
      {{"--ads", "never"}, "--ads: never is not an ad mode (fill, fail, slow, offline or skip)"},
      {{"--steps-per-frame", "0"}, "--steps-per-frame: 0 is not a whole number from 1 to 100"},
      {{"--window", "800"}, "--window: 800 is not a window size (WIDTHxHEIGHT from 320x240 to 16384x16384)"},
      {{"--quality", "ultra"}, "--quality: ultra is not a render tier (low or high)"},
      // The value after a typo is not taken for a stray argument of its own.
      {{"--levle", "3"}, "--levle: not an option; did you mean --level?"},
      {{"--screenshto=x.png"}, "--screenshto: not an option; did you mean --screenshot?"},
      {{"--autoplay", "--stop-after-levels", "2"},
       "--stop-after-levels: not an option; did you mean --stop-after-level?"},
      {{"--bogus"}, "--bogus: not an option"},
      {{"3"}, "3: not an option (options start with --)"},
      {{"-level", "3"}, "-level: not an option (options are written --name)"},
      {{"--headless=yes"}, "--headless: takes no value (write --headless alone)"},
      {{"--level"}, "--level: needs a value"},
      // A bot's option without the bot would do nothing.
      {{"--stop-after-level", "1"}, "--stop-after-level: only the bot uses it (add --autoplay)"},
      {{"--revive", "--level", "3"}, "--revive: only the bot uses it (add --autoplay)"},
      {{"--no-fire"}, "--no-fire: only the bot uses it (add --autoplay)"},
      {{"--keep-demo", "--data-dir", "saves"}, "--keep-demo: a run with --data-dir keeps its folder anyway"},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = parse(c.args);
    ASSERT_TRUE(parsed.exitCode) << c.line;
    EXPECT_EQ(*parsed.exitCode, 2) << c.line;
    EXPECT_EQ(parsed.message, std::string("washday: ") + c.line + " (see washday --help)\n");
  }
}

// A headless run draws nothing, so a screenshot asked of it is refused up front rather than silently
// never written.
TEST(CommandLine, AScreenshotWithoutAWindowIsRefused) {
  TempDir dir("washday-shot");
  const std::filesystem::path shot = dir.path() / "shot.png";
  const auto run = runGame({"--headless", "--frames", "5", "--screenshot", shot.string(), "--data-dir",
                            (dir.path() / "data").string()});
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("--screenshot"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(CommandLine, LevelsAreCheckedAgainstTheContent) {
  struct Case {
    const char* flag;
    const char* value;
    const char* error;  // empty when accepted
  } cases[] = {
      {"--level", "-1", "--level: -1 is not a level index (0 to 9)"},
      {"--level", "abc", "--level: abc is not a level index (0 to 9)"},
      {"--level", "10", "--level: 10 is not a level index (0 to 9)"},
      {"--level", "9", ""},
      {"--stop-after-level", "3x", "--stop-after-level: 3x is not a level index (0 to 9)"},
      {"--stop-after-level", "0", ""},
  };
  for (const auto& c : cases) {
    ParsedOptions parsed = parse({c.flag, c.value, "--autoplay"});
    ASSERT_FALSE(parsed.exitCode) << parsed.message;
    const std::optional<std::string> error = resolveLevelOptions(parsed.options, 10);
    EXPECT_EQ(error.value_or(""), c.error) << c.flag << " " << c.value;
  }
}

TEST(CommandLine, GoodValuesAreRead) {
  const ParsedOptions parsed = parse({"--autoplay", "--seed", "18446744073709551615", "--max-seconds", "0.5",
                                      "--frames", "3", "--clock-offset", "-315360000", "--steps-per-frame", "100"});
  ASSERT_FALSE(parsed.exitCode) << parsed.message;
  EXPECT_EQ(parsed.options.seed, 18446744073709551615ull);
  EXPECT_DOUBLE_EQ(parsed.options.maxSeconds, 0.5);
  EXPECT_EQ(parsed.options.frames, 3);
  EXPECT_DOUBLE_EQ(parsed.options.clockOffsetSeconds, -315360000.0);
  EXPECT_EQ(parsed.options.stepsPerFrame, 100);
  EXPECT_FALSE(parsed.options.dataDirGiven);
}

TEST(CommandLine, HelpShowsTheDefaults) {
  const ParsedOptions parsed = parse({"--help"});
  // Exit code 0 sets help apart from the 2 of a bad value; an empty optional would fail here as
  // well.
  ASSERT_EQ(parsed.exitCode, 0);
  for (const char* shown : {"--max-seconds S=600", "--seed S=1", "--ads MODE=fill"}) {
    EXPECT_NE(parsed.message.find(shown), std::string::npos) << shown << "\n" << parsed.message;
  }
}

TEST(ConsoleTranscript, QuietProgressWaitsASecondPerLevel) {
  engine::Transcript transcript;
  ConsoleTranscript console(transcript, false);
  // Times are passed in as offsets from one fixed point, so the test never sleeps and does not
  // depend on the machine's speed.
  const auto t0 = ConsoleTranscript::Clock::now();
  using std::chrono::milliseconds;
  // The first call for a level only starts its wait. The line due at 1000 ms restarts it, so 1500
  // is too early and 2100, 1100 ms later, is due. The refused call at 1500 must not restart the
  // wait, or 2100 would be just 600 ms on.
  EXPECT_FALSE(console.progressLineDue(0, t0));
  EXPECT_FALSE(console.progressLineDue(0, t0 + milliseconds(900)));
  EXPECT_TRUE(console.progressLineDue(0, t0 + milliseconds(1000)));
  EXPECT_FALSE(console.progressLineDue(0, t0 + milliseconds(1500)));
  EXPECT_TRUE(console.progressLineDue(0, t0 + milliseconds(2100)));
  // Another level keeps its own second.
  EXPECT_FALSE(console.progressLineDue(1, t0 + milliseconds(2100)));
}

// A data folder the game cannot write into (sysfs refuses new files to everyone) is said at the start, with
// what the game does about it, and at the end if it never got saved; the run ends with 1.
TEST(CommandLine, AnUnwritableDataFolderIsSaidOnce) {
  if (!std::filesystem::is_directory("/sys/kernel")) GTEST_SKIP() << "no /sys/kernel here";
  // Long enough for the main menu, which stores the first-start coins.
  const auto run = runGame({"--headless", "--frames", "300", "--data-dir", "/sys/kernel"});
  EXPECT_EQ(run.status, 1) << run.output;
  // The start says what is wrong and that saving is tried again; the end, once, that it never worked. The
  // reason in brackets is the system's (permission denied, a read-only file system).
  ASSERT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << run.output;
  EXPECT_EQ(run.output.rfind("washday: the data folder /sys/kernel is not writable (", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("saving is tried again as the game goes on\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\nwashday: progress not saved: the data folder cannot be used; this run's changes could "
                            "not be written to /sys/kernel\n"),
            std::string::npos)
      << run.output;
}

// A DISPLAY that names no X server (an SSH session that ended) is found by trying to open it: the bot's
// demo runs in a fresh temporary folder that is gone afterwards, the player's data folder stays
// untouched, and the console has one line saying so, a line per level and a summary.
TEST(CommandLine, ADeadDisplayPlaysTheDemoAwayFromTheSave) {
  TempDir home("washday-home");
  TempDir tmp("washday-tmp");
  testing_support::ScopedEnv env;
  env.set("XDG_DATA_HOME", home.path().string());
  env.set("TMPDIR", tmp.path().string());
  env.set("DISPLAY", ":199");
  env.unset("WAYLAND_DISPLAY");
  const auto run = runGame({"--autoplay", "--stop-after-level", "1"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(std::filesystem::exists(home.path() / "washday")) << run.output;
#ifdef WASHDAY_HAVE_DESKTOP
  EXPECT_NE(run.output.find("no display could be opened (nothing answers at DISPLAY=:199)"), std::string::npos)
      << run.output;
#else
  EXPECT_NE(run.output.find("built without the desktop front end"), std::string::npos) << run.output;
#endif
  EXPECT_NE(run.output.find(tmp.path().string() + "/washday-demo-"), std::string::npos) << "says where\n"
                                                                                           << run.output;
  EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "the demo folder is left behind";
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < run.output.size();) {
    const std::size_t nl = run.output.find('\n', at);
    std::string line = run.output.substr(at, nl - at);
    // At most one a wall-clock second per level: how many depends on the machine's load.
    if (line.find("progress level") == std::string::npos) lines.push_back(std::move(line));
    at = nl == std::string::npos ? run.output.size() : nl + 1;
  }
  // The notice, levels 0 and 1, the summary and its ratio; no menu steps.
  ASSERT_EQ(lines.size(), 5u) << run.output;
  EXPECT_EQ(lines[1].rfind("level 0 complete", 0), 0u) << run.output;
  EXPECT_EQ(lines[2].rfind("level 1 complete", 0), 0u) << run.output;
  EXPECT_EQ(lines[3].rfind("done: 2 levels complete", 0), 0u) << run.output;

  // Asked to, the demo keeps its folder for a look at its log and saves.
  const auto kept = runGame({"--autoplay", "--stop-after-level", "0", "--keep-demo"});
  ASSERT_EQ(kept.status, 0) << kept.output;
  EXPECT_FALSE(std::filesystem::is_empty(tmp.path())) << kept.output;
}

}  // namespace
