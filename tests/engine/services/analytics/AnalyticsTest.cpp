/*
 * Follows analytics events from the call to the sinks and checks how listeners hear a consent
 * outcome. A memory sink shows which events got through and in what order, while the JSON lines
 * sink is judged by parsing its file back. Custom events pass straight away, but progression
 * events reach the sinks only after initializeProgression.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/services/analytics/Analytics.h"
#include "engine/services/analytics/JsonLinesAnalyticsSink.h"
#include "engine/services/analytics/MemoryAnalyticsSink.h"
#include "engine/services/analytics/TrackingConsent.h"
#include "tests/engine/prefs/TempDir.h"

using namespace engine;

namespace {

// Each line is parsed alone, and the parser throws on a malformed one, so a record broken over two
// lines fails the test that reads it.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::istringstream in(readFile(file));
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(Analytics, ProgressionEventsWaitForTheServiceToStartAndItStartsOnce) {
  Analytics analytics;
  auto& memory = analytics.addSink<MemoryAnalyticsSink>();
  analytics.progressionEvent(ProgressionStatus::Start, "Mode : Level 00");
  analytics.customEvent("Level Restarted: 1");
  ASSERT_EQ(memory.events().size(), 1u);
  EXPECT_EQ(memory.events()[0].kind, AnalyticsEvent::Kind::Custom);

  analytics.initializeProgression();
  // Called twice on purpose: the second call must not send the waiting event again.
  analytics.initializeProgression();
  analytics.progressionEvent(ProgressionStatus::Complete, "Mode : Level 00");
  EXPECT_TRUE(analytics.progressionInitialized());
  const auto progression = memory.progression();
  // The Start event reported before the service began has arrived after all, once and ahead of the
  // later Complete.
  ASSERT_EQ(progression.size(), 2u);
  EXPECT_EQ(progression[0].status, ProgressionStatus::Start);
  EXPECT_EQ(progression[1].status, ProgressionStatus::Complete);
}

TEST(Analytics, JsonLinesHoldOneStampedObjectPerEvent) {
  TempDir dir;
  const auto file = dir / "data" / "events.jsonl";
  Analytics analytics;
  double simulated = 12.5;
  // 5 hours and 6007 milliseconds into the day is 05:00:06.007, the time expected in "ts". The odd
  // milliseconds show that the fraction is kept and padded to three digits.
  const WallTime wall = std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} + std::chrono::hours{5} +
                        std::chrono::milliseconds{6007};
  // The first clock feeds "t" and the second "ts". Both read the locals by reference, so setting
  // simulated between events moves the stamp of the next one.
  analytics.setClocks([&] { return simulated; }, [&] { return wall; });
  analytics.addSink<JsonLinesAnalyticsSink>(file);
  analytics.initializeProgression();
  analytics.progressionEvent(ProgressionStatus::Fail, "Mode : Level 13");
  simulated = 20.0;
  analytics.customEvent("Level Status", {{"Level Complete", 4}});
  analytics.customEvent("AdManager: Secondary", {{"Rewareded Event ", std::string("Completed")}});

  // The sink still has the file open here, so events must be readable as soon as they are written
  // and not just after closing.
  const auto lines = readLines(file);
  ASSERT_EQ(lines.size(), 3u);
  // Both sides are parsed, so the order of keys and the spacing do not matter.
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"ts":"2026-03-04T05:00:06.007Z","t":12.5,"kind":"progression",
                                                "status":"fail","name":"Mode : Level 13"})"));
  EXPECT_EQ(lines[1]["t"], 20.0);
  EXPECT_EQ(lines[1]["name"], "Level Status");
  EXPECT_EQ(lines[1]["params"], nlohmann::json::parse(R"({"Level Complete":4})"));
  EXPECT_EQ(lines[2]["params"], nlohmann::json::parse(R"({"Rewareded Event ":"Completed"})"));

  // A second sink on the same file (a later run) appends.
  {
    // Closed at the end of the block, before the lines are counted: three from the first sink and
    // one from this.
    JsonLinesAnalyticsSink again(file);
    AnalyticsEvent e;
    e.name = "Level Restarted: 2";
    again.write(e);
  }
  EXPECT_EQ(readLines(file).size(), 4u);
}

TEST(Analytics, AFileThatCannotBeOpenedIsLoggedAndDropsEvents) {
  TempDir dir;
  // A plain file takes the place of the parent folder, so the path below it can neither be created
  // nor opened.
  writeFile(dir / "blocker", "a file where a folder should be");
  Log log;
  log.setConsoleEnabled(false);
  JsonLinesAnalyticsSink sink(dir / "blocker" / "events.jsonl", &log);
  EXPECT_FALSE(sink.ok());
  EXPECT_TRUE(log.contains("cannot open"));
  // Passes by returning: a sink without a file has to take the event without throwing.
  sink.write(AnalyticsEvent{});
}

TEST(TrackingConsent, EveryListenerHearsTheOutcomeInOrder) {
  TrackingConsent consent;
  std::vector<std::string> heard;
  consent.addListener([&](TrackingConsentOutcome o) { heard.push_back("a" + std::to_string(static_cast<int>(o))); });
  // Sits between the other two so that its throw would keep "b" from hearing anything if report()
  // let it through.
  consent.addListener([&](TrackingConsentOutcome) { throw std::runtime_error("listener fault"); });
  consent.addListener([&](TrackingConsentOutcome o) { heard.push_back("b" + std::to_string(static_cast<int>(o))); });
  consent.report(TrackingConsentOutcome::Denied);
  // The digit is the numeric value of the outcome, 2 for Denied, so each entry shows both who
  // heard it and what was heard.
  EXPECT_EQ(heard, (std::vector<std::string>{"a2", "b2"}));
}

}  // namespace
