/*
 * Checks what the run reports to analytics: progression events go through StatsScript, custom
 * events through AdsManager, and both end up in the sinks of one shared service. Most tests call
 * start() and read the events back from the memory sink, while the last one reads the file written
 * to a data folder. Being offline affects only custom events, and the service must be initialised
 * once per run however many reporters appear.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/prefs/TempDir.h"
#include "tests/game/ads/AdsRig.h"
#include "engine/services/PlatformInfo.h"
#include "engine/services/SimulatedPlatformInfo.h"
#include "engine/services/analytics/Analytics.h"
#include "engine/services/analytics/TrackingConsent.h"

namespace {

class AnalyticsReportingTest : public AdsRig {};

// Mode and level are joined with no separator or padding, so mode 0 with level 12 gives "012" and
// mode 1 with level 3 gives "13".
TEST_F(AnalyticsReportingTest, ProgressionNamesJoinModeAndLevelIndex) {
  struct Case {
    int mode;
    int level;
    const char* name;
  };
  const Case cases[] = {{0, 3, "Mode : Level 03"}, {1, 3, "Mode : Level 13"}, {0, 12, "Mode : Level 012"}};
  for (const auto& c : cases) EXPECT_EQ(StatsScript::progressionName(c.mode, c.level), c.name);
}

TEST_F(AnalyticsReportingTest, EventsCarryTheirNamesAndLevelNumbers) {
  start();
  StatsScript& stats = *StatsScript::instance;
  AdsManager& ads = *AdsManager::Instance;
  stats.Stats_Event_Call(Stats_EventType::Start, StatsScript::progressionName(1, 3));
  stats.Stats_Event_Call(Stats_EventType::Complete, StatsScript::progressionName(1, 3));
  stats.Stats_Event_Call(Stats_EventType::Fail, StatsScript::progressionName(0, 0));
  // The value 7 lies outside the handled event types. It must be logged and send nothing, which is
  // why four calls leave three progression events.
  stats.Stats_Event_Call(static_cast<Stats_EventType>(7), "ignored");
  ads.RecordEventLogs("Level Status", "Level Complete", 4);
  ads.RecordEventLogs("Level Restarted: 1");

  const auto progression = memory->progression();
  ASSERT_EQ(progression.size(), 3u);
  const engine::ProgressionStatus statuses[] = {engine::ProgressionStatus::Start, engine::ProgressionStatus::Complete,
                                                engine::ProgressionStatus::Fail};
  const char* names[] = {"Mode : Level 13", "Mode : Level 13", "Mode : Level 00"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(progression[i].status, statuses[i]);
    EXPECT_EQ(progression[i].name, names[i]);
  }
  EXPECT_TRUE(log().contains("unknown event type 7"));
  const auto custom = memory->custom();
  ASSERT_EQ(custom.size(), 2u);
  EXPECT_EQ(custom[0].name, "Level Status");
  // The number travels as a parameter named by the second argument; the one-argument form below
  // sends an event with no parameters.
  EXPECT_EQ(custom[0].parameters, (std::vector<engine::AnalyticsParameter>{{"Level Complete", 4}}));
  EXPECT_EQ(custom[1].name, "Level Restarted: 1");
  EXPECT_TRUE(custom[1].parameters.empty());
}

// The connection is checked for custom events only, so of the three calls made offline just the
// progression event reaches the sink.
TEST_F(AnalyticsReportingTest, OfflineDropsCustomEventsButNotProgression) {
  start();
  setOnline(false);
  StatsScript::instance->Stats_Event_Call(Stats_EventType::Fail, "Mode : Level 00");
  AdsManager::Instance->RecordEventLogs("Level Status", "Level Failed", 1);
  AdsManager::Instance->RecordEventLogs("Level Restarted: 1");
  EXPECT_EQ(memory->progression().size(), 1u);
  EXPECT_TRUE(memory->custom().empty());
  EXPECT_TRUE(log().contains("dropped"));
}

TEST_F(AnalyticsReportingTest, OnlyTheFirstReporterStartsTheServiceAndLaterCopiesGo) {
  start();
  // Opening "Gameplay" twice in a row also covers a reload of the same scene.
  for (const char* scene : {"Menu", "Gameplay", "Gameplay"}) {
    open(
        [](engine::Scene& s) {
          // A scene-set copy next to the run services that find the run's own in place.
          s.createObject("StatsScript").addComponent<StatsScript>();
          buildAdsAndStats(s, GameContent{});
        },
        scene);
    // Surplus copies get a frame to remove themselves before the objects are counted.
    step();
  }
  EXPECT_EQ(engine().findObjectsOfType<StatsScript>().size(), 1u);
  EXPECT_EQ(engine().findObjectsOfType<AdsManager>().size(), 1u);
  EXPECT_EQ(services().analytics->initializeCalls(), 1);
}

// On iOS the service waits for a consent outcome, and even Restricted starts it. Elsewhere it is
// already running after the first frames, and the same report must not start it again, so the call
// count stays at 1.
TEST_F(AnalyticsReportingTest, OnIosTheServiceStartsAtTheConsentOutcome) {
  struct Case {
    engine::RuntimePlatform platform;
    bool startsAtFirstFrame;
  };
  const Case cases[] = {{engine::RuntimePlatform::LinuxPlayer, true},
                        {engine::RuntimePlatform::Android, true},
                        {engine::RuntimePlatform::IPhonePlayer, false}};
  for (const auto& c : cases) {
    // The short 0.1 s settle is enough for the start-up frames, and the platform has to be set
    // before them.
    start("fill", 0.1, [&] { dynamic_cast<engine::SimulatedPlatformInfo&>(*services().platform).setPlatform(c.platform); });
    EXPECT_EQ(services().analytics->progressionInitialized(), c.startsAtFirstFrame);
    services().trackingConsent->report(engine::TrackingConsentOutcome::Restricted);
    EXPECT_TRUE(services().analytics->progressionInitialized());
    EXPECT_EQ(services().analytics->initializeCalls(), 1);
    restart();
  }
}

TEST_F(AnalyticsReportingTest, TheRunWritesEventsToTheDataFolder) {
  TempDir dir;
  // Called directly because start() passes an empty data folder. The rig's memory sink is
  // therefore not added, and memory stays null in this test.
  setUpRunServices(engine(), content, "fill", dir.path(), 7);
  open([&](engine::Scene& s) { buildAdsAndStats(s, content); });
  step();
  StatsScript::instance->Stats_Event_Call(Stats_EventType::Complete, StatsScript::progressionName(0, 2));
  AdsManager::Instance->RecordEventLogs("Level Status", "Level Complete", 3);
  std::vector<nlohmann::json> lines;
  std::istringstream in(readFile(dir / "events.jsonl"));
  // Each line must be a complete JSON document by itself, as parse throws on anything else.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "Mode : Level 02");
  EXPECT_EQ(lines[0]["status"], "complete");
  EXPECT_EQ(lines[1]["params"]["Level Complete"], 3);
  // The test does not fix the values of "ts" and "t", so it checks just the type of one and the
  // sign of the other.
  EXPECT_TRUE(lines[1]["ts"].is_string());
  EXPECT_GT(lines[1]["t"].get<double>(), 0.0);
}

}  // namespace
