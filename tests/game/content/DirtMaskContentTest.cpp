// The shipped content with one bad brush or grime setting: the binary names the JSON path, exits 2 and
// starts nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameProcess.h"

namespace {

using testing_support::runGame;
using testing_support::TempDir;

struct BadLook {
  const char* pointer;
  // JSON text, so a string value carries its own quotes.
  const char* value;
  // Looked for anywhere in the output, so other lines may surround it.
  const char* message;
};

class DirtMaskContent : public ::testing::TestWithParam<BadLook> {};

TEST_P(DirtMaskContent, BadBrushOrGrimeNamesItsPathAndExitsTwo) {
  const BadLook& c = GetParam();
  std::ifstream in(WASHDAY_SOURCE_DIR "/content/game.json");
  nlohmann::json doc = nlohmann::json::parse(in);
  // Overwrites a setting or adds it if absent, as the unknown "soot" key needs. The shipped file
  // is read again for each row, so changes do not add up.
  doc[nlohmann::json::json_pointer(c.pointer)] = nlohmann::json::parse(c.value);
  // Holds both the altered content and the data directory, so it has to outlive the run.
  TempDir dir("washday-bad-look");
  const auto file = dir.path() / "game.json";
  std::ofstream(file) << doc.dump(2);

  // One headless frame keeps the run short even if the bad content were accepted.
  const auto run = runGame({"--headless", "--frames", "1", "--content", file.string(), "--data-dir",
                            (dir.path() / "data").string()});
  EXPECT_EQ(run.status, 2) << run.output;
  // The status alone would not tell which setting was refused.
  EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
}

// The indices assume at least two store items and three vehicle types in the shipped content.
INSTANTIATE_TEST_SUITE_P(
    Table, DirtMaskContent,
    ::testing::Values(BadLook{"/storeItems/1/brushRadius", "0", "storeItems[1].brushRadius: must be between 0.05 and 1"},
                      BadLook{"/storeItems/0/brushRadius", R"("wide")", "storeItems[0].brushRadius: must be a number"},
                      BadLook{"/vehicleTypes/2/grime/mud", "1.5", "vehicleTypes[2].grime.mud: must be between 0 and 1"},
                      BadLook{"/vehicleTypes/0/grime/seed", "-3", "vehicleTypes[0].grime.seed: must not be negative"},
                      BadLook{"/vehicleTypes/1/grime", R"({"mud": 0, "streaks": 0, "dust": 0})",
                              "vehicleTypes[1].grime: mud, streaks and dust must not all be 0"},
                      BadLook{"/vehicleTypes/0/grime/soot", "0.5", "vehicleTypes[0].grime.soot: unknown key"}));

}  // namespace
