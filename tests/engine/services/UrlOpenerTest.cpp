/*
 * Checks which addresses may be opened and how they reach an external program. A recording opener
 * covers the filter and its log lines without starting a process. A spawning opener is then
 * pointed at a small script that writes down its arguments, which shows that the address arrives
 * whole and that a refused one starts nothing. The child runs on its own, so its output is read
 * after waiting for it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/services/RecordingUrlOpener.h"
#include "engine/services/SpawnUrlOpener.h"
#include "tests/engine/prefs/TempDir.h"

using engine::Log;
using engine::RecordingUrlOpener;
using engine::SpawnUrlOpener;

namespace {

TEST(UrlOpener, OpensOnlyHttpAndHttpsAddresses) {
  struct Case {
    std::string url;
    bool opens;
  };
  // The scheme may be in either case and non-ASCII bytes pass, but a host is required, and spaces,
  // control characters and very long addresses are refused. The zero-byte entry gives its length,
  // 20 + 1 + 4 = 25, because a string built from a plain literal would end at the zero.
  const Case cases[] = {
      {"https://play.example.com/store/apps/details?id=com.washday.game", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/Privacy#top", true},
      {"https://example.com/caf\xc3\xa9", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/file", false},
      {"mailto:someone@example.com", false},
      {"example.com", false},
      {"http:/example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://?q=1", false},
      {" https://example.com", false},
      {"https://exa mple.com", false},
      {"https://example.com/\nInjected: header", false},
      {"https://example.com/\t", false},
      {std::string("https://example.com/\0evil", 25), false},
      {"https://example.com/\x7f", false},
      {"https://example.com/" + std::string(5000, 'a'), false},
  };
  Log log;
  log.setConsoleEnabled(false);
  RecordingUrlOpener opener(&log);
  std::vector<std::string> expectedOpened;
  for (const Case& c : cases) {
    // Without this, a log line from an earlier case could satisfy the checks of this one.
    log.clearRecent();
    EXPECT_EQ(opener.open(c.url), c.opens) << c.url;
    if (c.opens) {
      expectedOpened.push_back(c.url);
      EXPECT_TRUE(log.contains("open url: " + c.url)) << c.url;
    } else {
      EXPECT_TRUE(log.contains("refusing to open")) << c.url;
      // An address containing a newline must not start a log line of its own.
      for (const std::string& line : log.recent()) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << "control characters are escaped in the log";
      }
    }
  }
  // Compares the whole list, so order and exact spelling count and a refused address must not
  // appear.
  EXPECT_EQ(opener.opened(), expectedOpened);
}

// A stand-in for xdg-open that writes how many arguments it got and the first one.
std::filesystem::path writeRecorderScript(const TempDir& dir) {
  auto script = dir / "fake-xdg-open";
  // The output goes next to the script, under its own path plus ".out". The address is written
  // without a final newline, so the comparison can be exact.
  writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" > \"$0.out\"\nprintf '%s' \"$1\" >> \"$0.out\"\n");
  // The file must be executable to be started as a program.
  chmod(script.c_str(), 0755);
  return script;
}

TEST(SpawnUrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
  TempDir dir;
  auto script = writeRecorderScript(dir);
  Log log;
  log.setConsoleEnabled(false);
  SpawnUrlOpener opener(&log, script.string());
  // If a shell read this address, the $(...) part would create the file "pwned". ${IFS} stands in
  // for a space, because an address with a real space would be refused before it got that far.
  const std::string url = "https://example.com/?q=$(touch${IFS}" + (dir / "pwned").string() + ")&a=`id`;b|c'\"";
  ASSERT_TRUE(opener.open(url));
  // open() does not wait for the program, so the output file may not be complete before this
  // returns.
  opener.waitForChildren();
  EXPECT_EQ(readFile(script.string() + ".out"), "1\n" + url);
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

  // Removes the earlier output, so a file found afterwards could only come from a new start.
  std::filesystem::remove(script.string() + ".out");
  EXPECT_FALSE(opener.open("file:///etc/passwd"));
  opener.waitForChildren();
  EXPECT_FALSE(std::filesystem::exists(script.string() + ".out")) << "a refused address starts nothing";
}

TEST(SpawnUrlOpener, AMissingProgramIsALoggedFailure) {
  Log log;
  log.setConsoleEnabled(false);
  SpawnUrlOpener opener(&log, "washday-no-such-program");
  // The address itself is acceptable, so false here means that the failed start was known before
  // open() returned.
  EXPECT_FALSE(opener.open("https://example.com"));
  EXPECT_TRUE(log.contains("washday-no-such-program")) << "the log names what could not be started";
}

}  // namespace
