// One whole gameplay frame of the shipped game: the level with the most vehicles, every script of the
// scene, the bot's jet held on a car, 1,000 live water particles and 60 colliders in the yard. The ratio
// is the frame budget at 60 Hz over the measured frame, i.e. how many such frames fit in one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/setup/StandardSystems.h"
#include "game/bots/Autoplay.h"
#include "game/content/ContentLoader.h"
#include "game/scenes/GameScenes.h"

namespace {

constexpr int kParticles = 1000;
constexpr int kColliders = 60;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

double gFrameSeconds = 0.0;

int busiestLevel(const GameContent& content) {
  int best = 0;
  for (int i = 0; i < static_cast<int>(content.levels.size()); ++i) {
    if (content.levels[i].vehicles.size() >= content.levels[static_cast<std::size_t>(best)].vehicles.size()) best = i;
  }
  return best;
}

engine::ParticleSystem* liveStream(engine::Engine& eng) {
  for (engine::ParticleSystem* stream : eng.findObjectsOfType<engine::ParticleSystem>()) {
    if (stream->gameObject().name() == "WaterStream" && stream->isPlaying()) return stream;
  }
  return nullptr;
}

// Fence posts round the yard, far from the jet, until the scene has `wanted` active colliders.
void addColliders(engine::Engine& eng, engine::Scene& scene, int wanted) {
  int have = static_cast<int>(eng.findObjectsOfType<engine::Collider>().size());
  for (int i = 0; have < wanted; ++i, ++have) {
    engine::GameObject& post = scene.createObject("BenchPost" + std::to_string(i));
    const float along = static_cast<float>(i % 20) * 3.0f - 30.0f;
    post.transform().setPosition({i < 20 ? along : 40.0f, 0.5f, i < 20 ? 40.0f : along});
    post.addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(0.3f, 1.0f, 0.3f));
  }
}

void gameplayFrame(benchmark::State& state) {
  ContentResult content = loadContentFile(WASHDAY_SOURCE_DIR "/content/game.json");
  if (!content.ok()) {
    state.SkipWithError(describe(content.error()).c_str());
    return;
  }
  engine::Log log;
  log.setConsoleEnabled(false);
  engine::Engine eng({}, std::make_unique<engine::Prefs>(std::make_unique<engine::MemoryPrefsBackend>()),
                     engine::Services::simulated(1), log);
  engine::installStandardSystems(eng);
  registerGameScenes(eng, content.value());
  const int level = busiestLevel(content.value());
  eng.prefs().setInt("SelectedLevel", level);
  if (!openGameplayScene(eng)) {
    state.SkipWithError("the gameplay scene did not open");
    return;
  }

  // The bot walks up to a car and starts spraying; from then on the player stands and holds the jet.
  AutoplayOptions options;
  options.level = level;
  Autoplay bot(eng, options);
  engine::ParticleSystem* stream = nullptr;
  for (int frame = 0; frame < 60 * 120 && !stream; ++frame) {
    bot.update();
    eng.step();
    stream = liveStream(eng);
  }
  if (!stream) {
    state.SkipWithError("the bot never sprayed");
    return;
  }
  eng.input().setAnalogueMove(glm::vec2(0.0f));
  stream->settings().maxParticles = kParticles;
  stream->settings().emissionRate = kParticles * 8.0f;
  addColliders(eng, stream->gameObject().scene(), kColliders);
  for (int i = 0; i < 60; ++i) eng.step();

  const auto levelsDone = [&] { return eng.prefs().getInt("TotalLevelsUnlocked"); };
  const int unlockedBefore = levelsDone();
  for (auto _ : state) eng.step();

  state.counters["particles"] = static_cast<double>(stream->particleCount());
  state.counters["colliders"] = static_cast<double>(eng.findObjectsOfType<engine::Collider>().size());
  state.counters["scripts"] = static_cast<double>(eng.scripts().size());
  if (!liveStream(eng) || levelsDone() != unlockedBefore) {
    state.SkipWithError("the level changed under the measurement (jet off or level completed)");
    return;
  }
}
BENCHMARK(gameplayFrame)->Name("gameplay/frame-1000-particles-60-colliders")->Unit(benchmark::kMicrosecond);

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  // No colour: the escape codes would run into the ratio line printed after the table.
  RecordingReporter() : benchmark::ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        gFrameSeconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (gFrameSeconds <= 0.0) {
    std::printf("ratio frame budget/gameplay frame 1000x60: not measured\n");
    return 1;
  }
  std::printf("ratio frame budget/gameplay frame 1000x60: %.1f\n", kFrameBudgetSeconds / gFrameSeconds);
  return 0;
}
