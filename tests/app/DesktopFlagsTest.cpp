/*
 * Checks how the window size and render tier given on the command line are read. The first test
 * feeds a table of arguments to the parser alone and compares either the stored options or the
 * one-line refusal. The second starts the game itself with a bad size, to show that the same
 * refusal ends a run with status 2 even when no window would be opened.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "tests/app/ParseArgs.h"
#include "tests/support/GameProcess.h"

namespace {

using app_test::parse;

TEST(DesktopFlags, WindowAndQualityAreReadOrRefusedInOneLine) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    // Zero marks a row that gives no window size; the loop then expects the option to be unset.
    int width, height;
    std::string quality;
  };
  // The limits are tried on both sides: 320x240 and 16384x16384 pass, while 319, 239 and 16385 are
  // each one step outside. The other refused sizes are malformed or far too large for the range.
  const Case cases[] = {
      {{"--window", "1920x1080"}, true, 1920, 1080, ""},
      {{"--window", "800x600", "--quality", "low"}, true, 800, 600, "low"},
      {{"--quality", "high", "--headless"}, true, 0, 0, "high"},
      {{"--window", "320x240"}, true, 320, 240, ""},
      {{"--window", "16384x16384"}, true, 16384, 16384, ""},
      {{"--window", "0x0", "--headless"}, false, 0, 0, ""},
      {{"--window", "319x600"}, false, 0, 0, ""},
      {{"--window", "800x239"}, false, 0, 0, ""},
      {{"--window", "16385x600"}, false, 0, 0, ""},
      {{"--window", "1920"}, false, 0, 0, ""},
      {{"--window", "1920x"}, false, 0, 0, ""},
      {{"--window", "x1080"}, false, 0, 0, ""},
      {{"--window", "-800x600"}, false, 0, 0, ""},
      {{"--window", "800x600x2"}, false, 0, 0, ""},
      {{"--window", "99999999999x600"}, false, 0, 0, ""},
      {{"--quality", "medium"}, false, 0, 0, ""},
      {{"--quality", "LOW"}, false, 0, 0, ""},
      {{"--quality", ""}, false, 0, 0, ""},
      {{"--window", ""}, false, 0, 0, ""},
  };
  for (const Case& c : cases) {
    const std::string line = testing::PrintToString(c.args);
    SCOPED_TRACE(line);
    const ParsedOptions parsed = parse(c.args);
    if (!c.ok) {
      // Fatal on purpose: the next line dereferences exitCode, which must hold a value by then.
      ASSERT_TRUE(parsed.exitCode.has_value());
      EXPECT_EQ(*parsed.exitCode, 2);
      // One line that names the flag and the value given.
      EXPECT_EQ(parsed.message.find('\n'), parsed.message.size() - 1) << parsed.message;
      // With an empty value the text looked for is just the flag, a colon and a space, as in
      // "--window: ".
      EXPECT_NE(parsed.message.find(c.args[0] + ": " + c.args[1]), std::string::npos) << parsed.message;
      continue;
    }
    ASSERT_FALSE(parsed.exitCode.has_value()) << parsed.message;
    if (c.width > 0) {
      ASSERT_TRUE(parsed.options.window.has_value());
      EXPECT_EQ(parsed.options.window->width, c.width);
      EXPECT_EQ(parsed.options.window->height, c.height);
    } else {
      EXPECT_FALSE(parsed.options.window.has_value());
    }
    // A row without --quality expects "", which is what value_or gives for an unset option.
    EXPECT_EQ(parsed.options.quality.value_or(""), c.quality);
  }
}

// The whole output is compared, so a single extra line from a game that had begun to start would
// fail it. The frame limit keeps the run short should the size ever be accepted.
TEST(DesktopFlags, ABadWindowSizeStopsEvenAHeadlessRunBeforeItStarts) {
  testing_support::TempDir dir;
  const auto run = testing_support::runGame({"--headless", "--data-dir", dir.path().string(), "--window", "0x0",
                                             "--frames", "1"});
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_EQ(run.output,
            "washday: --window: 0x0 is not a window size (WIDTHxHEIGHT from 320x240 to 16384x16384) "
            "(see washday --help)\n");
}

}  // namespace
