// A level played twice with one seed stamps the same masks and draws the same fronts: every dirt event of
// the two transcripts, to the last digit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameProcess.h"

using testing_support::eventsOf;
using testing_support::readTranscript;
using testing_support::runGame;
using testing_support::TempDir;

namespace {

std::vector<nlohmann::json> dirtEvents(const TempDir& dir, const std::string& name, const std::string& seed) {
  const auto transcript = dir.path() / (name + ".jsonl");
  const auto run = runGame({"--headless", "--autoplay", "--level", "4", "--seed", seed, "--data-dir",
                            (dir.path() / name).string(), "--transcript", transcript.string()});
  EXPECT_EQ(run.status, 0) << run.output;
  return eventsOf(readTranscript(transcript), "dirt");
}

}  // namespace

TEST(DirtMaskSameSeed, ALevelPlayedTwiceDrawsTheSameFronts) {
  TempDir dir("washday-dirt-seed");
  const auto first = dirtEvents(dir, "first", "3");
  const auto again = dirtEvents(dir, "again", "3");
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), again.size());
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], again[i]) << "dirt event " << i;
  ASSERT_TRUE(first.back().contains("shown"));
  EXPECT_GT(first.back().at("shown").get<float>(), 0.0f);
}
