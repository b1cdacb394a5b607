// The game binary given a content file with a fault: one line naming the JSON path, exit 2, and the
// player's saves left alone.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runGame;
using testing_support::TempDir;

// Each case damages one value in a copy of the shipped content, so the rest of the document stays
// valid and the reported path can only come from that value.
TEST(BadContentRun, NamesTheJsonPathExitsTwoAndKeepsTheSaves) {
  struct Case {
    const char* pointer;
    const char* value;
    const char* said;
  };
  // pointer selects the value in JSON pointer form, while said uses the game's own path form.
  // value is JSON text, so the inner quotes make "soon" a string.
  const Case cases[] = {
      {"/levels/0/timeAloted", R"("soon")", "levels[0].timeAloted: must be a number"},
      {"/rewardPerLevels/1", "-5", "rewardPerLevels[1]: must not be negative"},
  };
  for (const Case& c : cases) {
    TempDir dir("washday-badcontent");
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(WASHDAY_SOURCE_DIR "/content/game.json"));
    doc[nlohmann::json::json_pointer(c.pointer)] = nlohmann::json::parse(c.value);
    const fs::path content = dir.path() / "game.json";
    std::ofstream(content) << doc.dump(2);
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    // Plain text, not a database: a game that opened the store would move it aside, and the
    // comparison at the end would fail.
    std::ofstream(data / "prefs.sqlite") << "the player's saves";

    const auto run = runGame({"--headless", "--frames", "5", "--content", content.string(), "--data-dir", data.string()});
    EXPECT_EQ(run.status, 2) << c.pointer << "\n" << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    std::ifstream saves(data / "prefs.sqlite");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saves), {}), "the player's saves") << c.pointer;
  }
}

}  // namespace
