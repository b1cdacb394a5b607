// Installing the game: what lands under the prefix, that the installed binary finds its own content
// from anywhere, that desktops accept its entry and metainfo, and that the .deb holds the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"

using testing_support::GameRun;
using testing_support::runProgram;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// Every file under root, as paths relative to it.
std::set<std::string> filesUnder(const fs::path& root) {
  // Paths relative to the root let two trees in different places be compared, and the set removes
  // the unspecified order of directory iteration. Folders are not entered, so an empty one makes
  // no difference.
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
  }
  return files;
}

// `command -v` is built into the shell, hence the sh. The name is pasted into the shell text
// unquoted, so pass plain program names only.
bool onPath(const std::string& program) {
  return runProgram({"sh", "-c", "command -v " + program}).status == 0;
}

TEST(Install, ThePrefixHoldsAGameThatRunsFromAnywhereAndDesktopsAccept) {
  TempDir dir("washday-install");
  const fs::path prefix = dir.path() / "prefix";
  const GameRun install = runProgram({"cmake", "--install", WASHDAY_BUILD_DIR, "--prefix", prefix.string()});
  ASSERT_EQ(install.status, 0) << install.output;

  const std::set<std::string> files = filesUnder(prefix);
  for (const char* expected : {"bin/washday", "share/washday/content/game.json",
                               "share/applications/com.washday.game.desktop",
                               "share/metainfo/com.washday.game.metainfo.xml",
                               "share/icons/hicolor/64x64/apps/com.washday.game.png",
                               "share/icons/hicolor/512x512/apps/com.washday.game.png"}) {
    // Not fatal, so one run lists each missing file. Files beyond the expected ones are accepted
    // here.
    EXPECT_TRUE(files.count(expected)) << expected << " is not installed";
  }

  // Run from another folder, it plays on the content installed beside it: broken there, the game says
  // so by that file's name.
  const fs::path game = prefix / "bin" / "washday";
  // Both runs share this data folder, so the content file is the only thing changed between them.
  const std::string data = (dir.path() / "data").string();
  // sh puts the arguments after the script into $0 and $1, which keeps paths with spaces whole.
  // Starting in / defeats any lookup relative to the working folder, and exec makes the game's
  // status the one returned.
  const GameRun played = runProgram({"sh", "-c", "cd / && exec \"$0\" --headless --data-dir \"$1\" --frames 30",
                                     game.string(), data});
  EXPECT_EQ(played.status, 0) << played.output;
  const fs::path content = prefix / "share" / "washday" / "content" / "game.json";
  // Opening the stream empties the installed file, and a lone "{" is not valid JSON. This has to
  // come after the good run. A game reading its content from elsewhere would still start and fail
  // the next check.
  std::ofstream(content) << "{";
  const GameRun broken = runProgram({"sh", "-c", "cd / && exec \"$0\" --headless --data-dir \"$1\" --frames 30",
                                     game.string(), data});
  EXPECT_EQ(broken.status, 2) << broken.output;
  EXPECT_NE(broken.output.find(content.string()), std::string::npos) << broken.output;

  // The skip comes this late so that the install and both runs are checked even where the
  // validators are missing.
  if (!onPath("desktop-file-validate") || !onPath("appstreamcli")) {
    GTEST_SKIP() << "desktop-file-validate or appstreamcli missing (scripts/setup-deps installs them)";
  }
  const GameRun entry =
      runProgram({"desktop-file-validate", (prefix / "share/applications/com.washday.game.desktop").string()});
  EXPECT_EQ(entry.status, 0) << entry.output;
  // --no-net keeps the result independent of a network connection.
  const GameRun metainfo = runProgram(
      {"appstreamcli", "validate", "--no-net", (prefix / "share/metainfo/com.washday.game.metainfo.xml").string()});
  EXPECT_EQ(metainfo.status, 0) << metainfo.output;
}

TEST(Install, ThePackageHoldsWhatTheInstallPuts) {
  if (!onPath("cpack") || !onPath("dpkg-deb") || !onPath("dpkg-shlibdeps")) {
    GTEST_SKIP() << "cpack, dpkg-deb or dpkg-shlibdeps missing (scripts/setup-deps installs them)";
  }
  TempDir dir("washday-package");
  const std::string config = (fs::path(WASHDAY_BUILD_DIR) / "CPackConfig.cmake").string();
  // -B sends the package to the temporary folder, so the loop below cannot pick up an older .deb
  // from the build folder.
  const GameRun packed = runProgram({"cpack", "-G", "DEB", "--config", config, "-B", (dir.path() / "out").string()});
  ASSERT_EQ(packed.status, 0) << packed.output;
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(dir.path() / "out")) {
    if (entry.path().extension() == ".deb") deb = entry.path();
  }
  // An empty path means cpack reported success without leaving a .deb in the folder.
  ASSERT_FALSE(deb.empty()) << packed.output;
  const fs::path root = dir.path() / "root";
  // -x only unpacks the files: nothing is installed on the machine and no root rights are needed.
  const GameRun unpacked = runProgram({"dpkg-deb", "-x", deb.string(), root.string()});
  ASSERT_EQ(unpacked.status, 0) << unpacked.output;

  const fs::path prefix = dir.path() / "prefix";
  const GameRun install = runProgram({"cmake", "--install", WASHDAY_BUILD_DIR, "--prefix", prefix.string()});
  ASSERT_EQ(install.status, 0) << install.output;
  // The package roots its files at usr, so usr/bin/washday and the prefix's bin/washday both
  // become "bin/washday". The sets must match both ways, but only names are compared, not
  // contents.
  EXPECT_EQ(filesUnder(root / "usr"), filesUnder(prefix));

  // The package asks for the libraries the game links and the fonts it draws with.
  const GameRun fields = runProgram({"dpkg-deb", "-f", deb.string(), "Depends"});
  // Names are searched for as substrings, so a version condition after a name in the Depends field
  // does no harm.
  std::vector<std::string> needed = {"libsqlite3-0", "fonts-dejavu-core"};
#ifdef WASHDAY_HAVE_DESKTOP
  needed.push_back("libsdl2-2.0-0");
#endif
  for (const std::string& package : needed) {
    EXPECT_NE(fields.output.find(package), std::string::npos) << fields.output;
  }
}

}  // namespace
