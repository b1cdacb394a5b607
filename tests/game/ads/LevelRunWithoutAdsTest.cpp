// A one-level run of the real binary whose ad networks never fill: the level still completes, nothing is
// granted, and the data folder holds the level's analytics events.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/GameProcess.h"

namespace {

using testing_support::eventsOf;
using testing_support::readTranscript;
using testing_support::runGame;
using testing_support::TempDir;

TEST(LevelRunWithoutAds, CompletesAndWritesItsStartAndCompletionEvents) {
  TempDir dir("washday-ads-fail");
  const auto transcriptFile = dir.path() / "transcript.jsonl";
  const auto dataDir = dir.path() / "data";
  const auto run = runGame({"--headless", "--level", "0", "--autoplay", "--ads", "fail", "--data-dir",
                            dataDir.string(), "--transcript", transcriptFile.string()});
  // A failed run stops the test here, because everything below reads files that the run should
  // have written. The process output is the failure message.
  ASSERT_EQ(run.status, 0) << run.output;

  const auto transcript = readTranscript(transcriptFile);
  ASSERT_EQ(eventsOf(transcript, "level_complete").size(), 1u) << run.output;
  EXPECT_TRUE(eventsOf(transcript, "grant").empty());
  // The loop also passes when the transcript has no ad entries at all. An entry without a result
  // reads as an empty string and fails.
  for (const auto& ad : eventsOf(transcript, "ad")) EXPECT_EQ(ad.value("result", ""), "unavailable") << ad.dump();

  std::vector<nlohmann::json> events;
  std::ifstream in(dataDir / "events.jsonl");
  // A line that is not JSON makes the parser throw, which fails the test.
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
  // A missing file leaves the list empty and is caught here, before the fixed indices below are
  // used.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["kind"], "progression");
  EXPECT_EQ(events[0]["status"], "start");
  EXPECT_EQ(events[0]["name"], "Mode : Level 00");
  EXPECT_EQ(events[1]["status"], "complete");
  EXPECT_EQ(events[1]["name"], "Mode : Level 00");
  EXPECT_EQ(events[2]["name"], "Level Status");
  EXPECT_EQ(events[2]["params"]["Level Complete"], 1);
  for (const auto& e : events) {
    EXPECT_TRUE(e["ts"].is_string() && !e["ts"].get<std::string>().empty()) << e.dump();
  }
  // The comparison is strict, so a start and a completion stamped with the same time would fail.
  EXPECT_LT(events[0]["t"].get<double>(), events[1]["t"].get<double>());
}

}  // namespace
