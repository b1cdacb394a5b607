// One whole gameplay frame of the shipped game: the level with the most vehicles, every script of the
// scene, the bot's jet held on a car, 1,000 live water particles and 60 colliders in the yard. The ratio
// is the frame budget at 60 Hz over the measured frame, i.e. how many such frames fit in one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/prefs/Prefs.h"
#include "support/JetOnLevel.h"
#include "support/RecordingReporter.h"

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
  bench_support::JetOnLevel rig;
  std::string error;
  const GameContent* content = rig.loadContent(error);
  engine::ParticleSystem* stream = content ? rig.start(busiestLevel(*content), error) : nullptr;
  if (!stream) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Engine& eng = rig.engine();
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
  if (!bench_support::liveStream(eng) || levelsDone() != unlockedBefore) {
    state.SkipWithError("the level changed under the measurement (jet off or level completed)");
    return;
  }
}
BENCHMARK(gameplayFrame)->Name("gameplay/frame-1000-particles-60-colliders")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench_support::RecordingReporter reporter([](const std::string&, double seconds) { gFrameSeconds = seconds; });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (gFrameSeconds <= 0.0) {
    std::printf("ratio frame budget/gameplay frame 1000x60: not measured\n");
    return 1;
  }
  std::printf("ratio frame budget/gameplay frame 1000x60: %.1f\n", kFrameBudgetSeconds / gFrameSeconds);
  return 0;
}
