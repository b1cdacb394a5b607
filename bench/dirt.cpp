// What the dirt masks add to a physics step: every contact of a 5,000-particle jet stamped into the masks
// of a yard of the shipped game's cars (200 colliders), against the particle step itself. The two run in
// turns, several times each, and the ratio takes the best of each (CPU time): other work on the machine
// only ever adds to a run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/dirt/DirtMask.h"
#include "engine/dirt/DirtStamper.h"
#include "engine/log/Log.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "game/content/ContentLoader.h"
#include "game/scenes/VehicleBuilder.h"

namespace {

constexpr int kParticles = 5000;
constexpr int kColliders = 200;
constexpr int kRounds = 5;
constexpr float kStep = 1.0f / 60.0f;
// Steps of contacts recorded for the stamping runs, so they stamp where a moving stream would.
constexpr int kRecordedSteps = 30;

// Keeps each step's hits as the physics step hands them over.
class Recorder : public engine::ParticleHitSink {
 public:
  void particleHits(const engine::ParticleSystem&, std::span<const engine::ParticleHit> hits,
                    const engine::CollisionWorld&, double) override {
    steps.emplace_back(hits.begin(), hits.end());
  }
  std::vector<std::vector<engine::ParticleHit>> steps;
};

// A yard of the shipped hatchback in rows, every part with its dirt mask, and a jet 4 m from the middle car.
struct Yard {
  engine::Log log;
  std::unique_ptr<engine::Engine> eng;
  engine::PhysicsSystem* physics = nullptr;
  engine::DirtStamper* stamper = nullptr;
  engine::ParticleSystem* jet = nullptr;
  Recorder recorder;
  std::vector<engine::DirtMask*> masks;
  std::string error;

  Yard() {
    log.setConsoleEnabled(false);
    ContentResult content = loadContentFile(WASHDAY_SOURCE_DIR "/content/game.json");
    if (!content.ok()) {
      error = describe(content.error());
      return;
    }
    const VehicleDef* car = content.value().findVehicleType("hatchback");
    if (!car) {
      error = "no hatchback in the shipped content";
      return;
    }
    eng = std::make_unique<engine::Engine>(
        engine::Engine::Config{}, std::make_unique<engine::Prefs>(std::make_unique<engine::MemoryPrefsBackend>()),
        engine::Services::simulated(1), log);
    stamper = &engine::installDirtStamping(*eng);
    physics = eng->system<engine::PhysicsSystem>();
    const int cars = kColliders / static_cast<int>(car->parts.size());
    eng->scenes().openNow("Yard", [&](engine::Scene& s) {
      for (int v = 0; v < cars; ++v) {
        VehiclePlacement at;
        at.name = "Car" + std::to_string(v);
        at.position = {static_cast<float>(v % 5) * 8.0f, 0.0f, static_cast<float>(v / 5) * 8.0f};
        buildVehicle(s, *car, at);
      }
      // The game's own jet, thickened: at about half a second from nozzle to car it keeps some
      // 5,000 particles in the air.
      engine::GameObject& gun = s.createObject("Gun");
      const glm::vec3 middle(16.0f, 0.0f, 8.0f);
      gun.transform().setPosition(middle + glm::vec3(-4.0f, 1.2f, 0.3f));
      gun.transform().lookAt(middle + glm::vec3(0.0f, 0.8f, 0.0f));
      WaterStreamSettings water;
      water.emissionRate = static_cast<float>(kParticles) * 2.1f;
      water.speed = 12.0f;
      water.spreadDegrees = 6.0f;
      water.gravity = 9.81f;
      water.lifetime = 1.0f;
      water.brushRadius = 0.26f;
      water.nozzle = glm::vec3(0.0f);
      engine::GameObject& stream = buildWaterStream(s, gun, water);
      stream.setActive(true);
      jet = stream.getComponent<engine::ParticleSystem>();
    });
    // Two seconds of spraying reach the steady stream; then the contacts of a few steps are recorded.
    for (int i = 0; i < 120; ++i) eng->step();
    physics->setHitSink(&recorder);
    for (int i = 0; i < kRecordedSteps; ++i) physics->step(*eng, kStep);
    physics->setHitSink(nullptr);
    masks = eng->findObjectsOfType<engine::DirtMask>();
  }
};

Yard& yard() {
  static Yard y;
  return y;
}

double gBestStep = 0.0, gBestStamp = 0.0;
double gHitsPerStep = 0.0;

// The particle step alone (no stamping), as the game runs it.
void BM_ParticleStep(benchmark::State& state) {
  Yard& y = yard();
  if (!y.error.empty()) return state.SkipWithError(y.error.c_str());
  double live = 0.0;
  for (auto _ : state) {
    y.physics->step(*y.eng, kStep);
    live += static_cast<double>(y.jet->particleCount());
  }
  state.counters["particles"] = live / static_cast<double>(state.iterations());
}

// Stamping one step's contacts into the masks, through the stamper the physics step calls, and reading every
// mask after it as a window does each frame: the masks keep contacts until read, and a step must not be
// measured as free because nothing looked.
void BM_DirtStamping(benchmark::State& state) {
  Yard& y = yard();
  if (!y.error.empty()) return state.SkipWithError(y.error.c_str());
  std::size_t k = 0, hits = 0;
  for (auto _ : state) {
    const auto& step = y.recorder.steps[k++ % y.recorder.steps.size()];
    y.stamper->particleHits(*y.jet, step, y.physics->world(), y.eng->time().time());
    for (engine::DirtMask* mask : y.masks) benchmark::DoNotOptimize(mask->takeChanged());
    hits += step.size();
  }
  gHitsPerStep = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["hits"] = gHitsPerStep;
}

// What a window adds when it draws a part being washed: the front worked out again for a new share after
// each step's stamps (figure of its own, outside the ratio).
void BM_DirtFront(benchmark::State& state) {
  Yard& y = yard();
  if (!y.error.empty()) return state.SkipWithError(y.error.c_str());
  engine::DirtMask* mask = nullptr;
  for (engine::DirtMask* m : y.masks) {
    if (m->version() > 0 && (!mask || m->grid().texelCount > mask->grid().texelCount)) mask = m;
  }
  if (!mask) return state.SkipWithError("the jet stamped no mask");
  float share = 0.0f;
  for (auto _ : state) {
    share = share >= 0.99f ? 0.0f : share + 0.003f;
    mask->showClean(share);
    benchmark::DoNotOptimize(mask->front().threshold());
  }
  state.counters["texels"] = mask->grid().texelCount;
}

class BestReporter : public benchmark::ConsoleReporter {
 public:
  // No colour: the escape codes would run into the ratio line printed after the table.
  BestReporter() : benchmark::ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const double each = run.cpu_accumulated_time / static_cast<double>(run.iterations);
      const std::string& name = run.run_name.function_name;
      if (name.find("DirtFront") != std::string::npos) continue;
      double& best = name.find("DirtStamping") != std::string::npos ? gBestStamp : gBestStep;
      if (best == 0.0 || each < best) best = each;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  for (int round = 0; round < kRounds; ++round) {
    benchmark::RegisterBenchmark("BM_ParticleStep/5000x200", BM_ParticleStep)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_DirtStamping/5000x200", BM_DirtStamping)->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("BM_DirtFront", BM_DirtFront)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n");
  if (gBestStep > 0.0 && gBestStamp > 0.0) {
    std::printf("dirt stamping per step (us, %.0f contacts) and particle step (us): %.1f %.1f\n", gHitsPerStep,
                gBestStamp * 1e6, gBestStep * 1e6);
    std::printf("ratio dirt stamping/particle step 5000x200: %.3f\n", gBestStamp / gBestStep);
  }
  return 0;
}
