// The headless autoplay killed with SIGKILL at seeded random points of its own progress (after its Nth
// transcript line, a different N for each kill, so a busy machine moves no kill), again and again on one
// data dir:
// after every kill the store opens as it is, holds only values the game wrote, has lost at most the
// frame that was running, and the next run plays on from it. WASHDAY_KILLS sets the number of kills
// (8 by default, `make soak` asks for 200); WASHDAY_KILL_SEED the seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppIdentity.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "game/content/ContentLoader.h"
#include "tests/support/GameProcess.h"

using testing_support::eventsOf;
using testing_support::readTranscript;
using testing_support::runGame;
using testing_support::runGameKilledWhen;
using testing_support::TempDir;

namespace {

constexpr double kFramesPerSecond = 60.0;

int envInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

// What the next start of the game would read, or why it could not.
struct StoreSnapshot {
  bool readable = false;
  std::string problem;
  int32_t coins = 0;
  bool hasCoins = false;
  int32_t unlocked = 0;
};

// Opens the store as the game does and checks every key the game writes for its kind and range.
StoreSnapshot inspect(const std::filesystem::path& dataDir, const GameContent& content) {
  StoreSnapshot snap;
  engine::PrefsOpenResult opened = engine::openSqlitePrefs(dataDir, app_identity::prefsStoreNames());
  if (!opened.error.empty()) {
    snap.problem = opened.error;
    return snap;
  }
  if (!opened.notices.empty() || !dynamic_cast<engine::SqlitePrefsBackend*>(opened.backend.get())) {
    snap.problem = opened.notices.empty() ? "store fell back to memory" : opened.notices.front();
    return snap;
  }
  engine::Prefs prefs(std::move(opened.backend));
  const int levels = static_cast<int>(content.levels.size());
  const int items = static_cast<int>(content.storeItems.size());
  struct IntRange {
    const char* key;
    int32_t min, max;
  };
  const IntRange ranges[] = {
      {"TotalCoinsEarned", 0, INT32_MAX},  {"TotalLevelsUnlocked", 0, levels - 1}, {"SelectedLevel", 0, levels - 1},
      {"currentSelectedPlayer", 0, items - 1}, {"FirstTimeComing_1", 0, 1},    {"ComingFromGP", 0, 1},
  };
  for (const IntRange& r : ranges) {
    if (!prefs.hasKey(r.key)) continue;
    // A key of another kind reads as the sentinel default.
    const int32_t value = prefs.getInt(r.key, INT32_MIN);
    if (value < r.min || value > r.max) {
      snap.problem = std::string(r.key) + " holds " + std::to_string(value);
      return snap;
    }
  }
  if (prefs.hasKey("text") && prefs.getString("text", "\x01") == "\x01") {
    snap.problem = "text is not a string";
    return snap;
  }
  snap.readable = true;
  snap.hasCoins = prefs.hasKey("TotalCoinsEarned");
  snap.coins = prefs.getInt("TotalCoinsEarned");
  snap.unlocked = prefs.getInt("TotalLevelsUnlocked");
  return snap;
}

// Frames whose coin changes reached the transcript but not the store: from the first coins entry after
// the one the store holds up to the last entry the run wrote. 0 when the store has the latest total.
// nullopt when the stored total is none the game ever announced.
std::optional<int> framesLost(const std::vector<nlohmann::json>& transcript, const StoreSnapshot& store,
                              const std::set<int32_t>& earlierTotals) {
  const auto coins = eventsOf(transcript, "coins");
  int matched = -1;
  for (int i = 0; i < static_cast<int>(coins.size()); ++i) {
    if (coins[static_cast<std::size_t>(i)].value("total", -1) == store.coins) matched = i;
  }
  if (matched < 0 && store.hasCoins && !earlierTotals.count(store.coins)) return std::nullopt;
  if (matched + 1 >= static_cast<int>(coins.size())) return 0;
  const double firstMissing = coins[static_cast<std::size_t>(matched + 1)].value("t", 0.0);
  const double last = transcript.back().value("t", 0.0);
  return static_cast<int>(std::lround((last - firstMissing) * kFramesPerSecond)) + 1;
}

TEST(KillSoak, EveryKilledRunLeavesAStoreTheNextRunPlaysOnFrom) {
  const ContentResult content = loadContentFile(WASHDAY_SOURCE_DIR "/content/game.json");
  ASSERT_TRUE(content.ok());
  const int kills = envInt("WASHDAY_KILLS", 8);
  const unsigned seed = static_cast<unsigned>(envInt("WASHDAY_KILL_SEED", 20261223));
  std::mt19937 random(seed);
  TempDir root("washday-soak");
  // Kills spread over the transcript of one whole game; an uninterrupted run on a throwaway data dir
  // counts its lines.
  const auto calibrationTranscript = root.path() / "calibrate.jsonl";
  const auto calibration = runGame({"--headless", "--autoplay", "--data-dir", (root.path() / "calibrate").string(),
                                    "--transcript", calibrationTranscript.string()});
  ASSERT_EQ(calibration.status, 0) << calibration.output;
  const int wholeGameLines = static_cast<int>(readTranscript(calibrationTranscript).size());
  const int maxLine = std::max(2, envInt("WASHDAY_KILL_MAX_LINE", wholeGameLines * 9 / 10));
  std::uniform_int_distribution<int> killAtLine(1, maxLine);
  std::set<int> linesUsed;
  auto nextKillLine = [&] {
    int line = killAtLine(random);
    // Each kill at its own point while there are points left.
    while (static_cast<int>(linesUsed.size()) < maxLine && !linesUsed.insert(line).second) line = killAtLine(random);
    return line;
  };

  int dataDirs = 0;
  auto freshDataDir = [&] { return root.path() / ("data" + std::to_string(dataDirs++)); };
  std::filesystem::path data = freshDataDir();
  std::set<int32_t> totalsOfThisDir;
  int32_t unlockedBefore = 0;
  int killed = 0, readable = 0, finishedFirst = 0, botGaveUp = 0, worstLoss = 0;

  // A run that ends before its kill does not count; give up only if that keeps happening.
  for (int k = 0; killed < kills && k < kills * 4; ++k) {
    const auto transcriptFile = root.path() / ("run" + std::to_string(k) + ".jsonl");
    const int line = nextKillLine();
    testing_support::LineCounter written(transcriptFile);
    const auto run = runGameKilledWhen({"--headless", "--autoplay", "--data-dir", data.string(), "--transcript",
                                        transcriptFile.string()},
                                       [&] { return written.lines() >= static_cast<std::size_t>(line); });
    const std::string where = "kill " + std::to_string(k) + " after transcript line " + std::to_string(line) +
                              " in " + data.string() + "\n" + run.output;
    const auto transcript = readTranscript(transcriptFile);
    std::filesystem::remove(transcriptFile);
    if (!run.killed()) {
      // The game was over before the kill came. Exit 3 is the bot failing a level (a matter of play,
      // not of the store); anything else is a fault. Later kills get a new game.
      ASSERT_TRUE(run.status == 0 || run.status == 3) << where;
      if (run.status == 3) ++botGaveUp;
      ++finishedFirst;
      data = freshDataDir();
      totalsOfThisDir.clear();
      unlockedBefore = 0;
      continue;
    }
    ++killed;
    const StoreSnapshot store = inspect(data, content.value());
    ASSERT_TRUE(store.readable) << store.problem << "\n" << where;
    ++readable;
    const std::optional<int> lost = framesLost(transcript, store, totalsOfThisDir);
    ASSERT_TRUE(lost.has_value()) << "the store holds " << store.coins << " coins, a total the game never had\n"
                                  << where;
    EXPECT_LE(*lost, 1) << where;
    worstLoss = std::max(worstLoss, *lost);
    // Unlocked levels only grow: what an earlier run committed survives every later kill.
    EXPECT_GE(store.unlocked, unlockedBefore) << where;
    unlockedBefore = store.unlocked;
    for (const auto& e : eventsOf(transcript, "coins")) totalsOfThisDir.insert(e.value("total", -1));
  }

  EXPECT_EQ(killed, kills) << "too many runs ended before their kill; lower WASHDAY_KILL_MAX_LINE";
  std::printf("kill soak (seed %u, kills within transcript line %d): %d kills, %d stores readable, frames lost at most %d; %d runs over before "
              "their kill (%d of them a level the bot failed)\n",
              seed, maxLine, killed, readable, worstLoss, finishedFirst, botGaveUp);
  RecordProperty("kills", killed);
  RecordProperty("stores_readable", readable);
  RecordProperty("frames_lost_at_most", worstLoss);

  // The last store plays through to the last level.
  const auto transcriptFile = root.path() / "final.jsonl";
  const auto final = runGame({"--headless", "--autoplay", "--data-dir", data.string(), "--transcript",
                              transcriptFile.string()});
  ASSERT_EQ(final.status, 0) << final.output;
  const auto completed = eventsOf(readTranscript(transcriptFile), "level_complete");
  ASSERT_FALSE(completed.empty()) << final.output;
  EXPECT_EQ(completed.back().value("level", -1), static_cast<int>(content.value().levels.size()) - 1);
  EXPECT_LE(completed.front().value("level", -1), unlockedBefore);
}

}  // namespace
