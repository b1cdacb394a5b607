// One physics step of a water jet in a yard of vehicles: the uniform grid against the naive all-pairs search
// (every particle tested exactly against every collider), for 1,000 to 5,000 live particles and 10 to 200
// colliders. The ratios at the end come from the times measured in this run (CPU time, best repetition).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/MemoryPrefsBackend.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kPartsPerVehicle = 10;
constexpr float kVehicleSpacing = 8.0f;

// A car of ten parts around `at`: body, cabin, bonnet, boot, two doors and four wheels.
void addVehicle(engine::Scene& scene, glm::vec3 at, float yawDegrees, int index) {
  engine::GameObject& root = scene.createObject("Vehicle" + std::to_string(index));
  root.transform().setPosition(at);
  root.transform().setLocalYaw(yawDegrees);
  struct Box {
    glm::vec3 center, size;
  };
  const Box boxes[] = {{{0, 0.7f, 0}, {1.8f, 0.6f, 4.2f}},         {{0, 1.3f, -0.2f}, {1.6f, 0.6f, 2.0f}},
                       {{0, 1.05f, 1.5f}, {1.7f, 0.1f, 1.1f}},     {{0, 1.05f, -1.7f}, {1.7f, 0.1f, 0.8f}},
                       {{0.92f, 0.8f, 0.1f}, {0.06f, 0.7f, 1.2f}}, {{-0.92f, 0.8f, 0.1f}, {0.06f, 0.7f, 1.2f}}};
  int part = 0;
  for (const Box& b : boxes) {
    engine::GameObject& o = scene.createObject("Part" + std::to_string(part++), &root);
    o.transform().setLocalPosition(b.center);
    o.addComponent<engine::BoxCollider>(glm::vec3(0), b.size);
  }
  for (float x : {-0.85f, 0.85f}) {
    for (float z : {-1.3f, 1.3f}) {
      engine::GameObject& o = scene.createObject("Wheel" + std::to_string(part++), &root);
      o.transform().setLocalPosition({x, 0.35f, z});
      o.addComponent<engine::SphereCollider>(glm::vec3(0), 0.35f);
    }
  }
}

// Vehicles in rows across the yard; the jet stands 4 m from the middle one and sprays at its side.
void buildYard(engine::Scene& scene, int colliders, int particles) {
  const int vehicles = colliders / kPartsPerVehicle;
  const int perRow = vehicles < 5 ? vehicles : 5;
  const int rows = (vehicles + perRow - 1) / perRow;
  const int target = (rows / 2) * perRow + perRow / 2;
  glm::vec3 targetAt(0.0f);
  for (int v = 0; v < vehicles; ++v) {
    const glm::vec3 at(static_cast<float>(v % perRow) * kVehicleSpacing, 0.0f,
                       static_cast<float>(v / perRow) * kVehicleSpacing);
    addVehicle(scene, at, (v % 3) * 7.0f, v);
    if (v == target) targetAt = at;
  }
  engine::GameObject& jet = scene.createObject("WaterStream");
  jet.setTag("MAT");
  jet.transform().setPosition(targetAt + glm::vec3(-4.0f, 1.2f, 0.3f));
  // Aimed above the door line: the jet drops about 0.4 m on its way and strikes the body's side.
  jet.transform().lookAt(targetAt + glm::vec3(0, 1.25f, 0));
  engine::ParticleSettings water;
  water.startSpeed = 12.0f;
  water.spread = 6.0f;
  water.lifetime = 1.0f;
  water.maxParticles = particles;
  // Enough to refill the budget every frame, so the step always sees the full count.
  water.emissionRate = static_cast<float>(particles) * 6.0f;
  jet.addComponent<engine::ParticleSystem>(water);
}

struct Measured {
  double secondsPerStep = 0.0;
  double liveParticles = 0.0;
};
std::map<std::tuple<int, int, int>, Measured>& results() {
  static std::map<std::tuple<int, int, int>, Measured> table;
  return table;
}

void BM_ParticleStep(benchmark::State& state) {
  const int particles = static_cast<int>(state.range(0));
  const int colliders = static_cast<int>(state.range(1));
  const auto mode = static_cast<engine::Broadphase>(state.range(2));
  engine::Log log;
  log.setConsoleEnabled(false);
  engine::Engine eng({}, std::make_unique<engine::Prefs>(std::make_unique<engine::MemoryPrefsBackend>()),
                     engine::Services::simulated(1), log);
  engine::PhysicsSystem& physics = engine::installPhysics(eng);
  physics.setBroadphase(mode);
  engine::ParticleSystem* jet = nullptr;
  eng.scenes().openNow("Yard", [&](engine::Scene& s) {
    buildYard(s, colliders, particles);
    jet = s.find("WaterStream")->getComponent<engine::ParticleSystem>();
  });
  // Two seconds of spraying to reach the steady stream.
  for (int i = 0; i < 120; ++i) eng.step();

  double live = 0.0;
  for (auto _ : state) {
    physics.step(eng, kStep);
    live += static_cast<double>(jet->particleCount());
  }
  live /= static_cast<double>(state.iterations());
  state.counters["particles"] = live;
  state.counters["colliders"] = static_cast<double>(physics.world().entries().size());
  state.SetItemsProcessed(static_cast<int64_t>(live) * state.iterations());
  state.SetLabel(mode == engine::Broadphase::Grid ? "grid" : "naive");
}

// Keeps the console output and notes each run's time per step for the ratios.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      int particles = 0, colliders = 0, mode = 0;
      if (std::sscanf(run.run_name.args.c_str(), "particles:%d/colliders:%d/naive:%d", &particles, &colliders, &mode) !=
          3)
        continue;
      Measured m;
      // CPU time, and the best of the repetitions: other work on the machine only ever adds to a run.
      m.secondsPerStep = run.cpu_accumulated_time / static_cast<double>(run.iterations);
      const auto live = run.counters.find("particles");
      if (live != run.counters.end()) m.liveParticles = live->second.value;
      auto [it, fresh] = results().try_emplace({particles, colliders, mode}, m);
      if (!fresh && m.secondsPerStep < it->second.secondsPerStep) it->second = m;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

void printRatios() {
  // The console reporter leaves a colour reset at the start of the next line: give it a line of its own.
  std::printf("\n");
  const int grid = static_cast<int>(engine::Broadphase::Grid);
  const int naive = static_cast<int>(engine::Broadphase::Naive);
  auto& r = results();
  auto has = [&r](int p, int c, int m) { return r.count({p, c, m}) != 0 && r[{p, c, m}].secondsPerStep > 0.0; };
  auto step = [&r](int p, int c, int m) { return r[{p, c, m}].secondsPerStep; };
  // What each live particle adds to a step. The step's upkeep of its colliders (gathering them, placing
  // them, filling the grid) is the same with no particles at all, so it is measured apart.
  auto perParticle = [&](int p, int c) {
    const double live = r[{p, c, grid}].liveParticles;
    return (step(p, c, grid) - step(0, c, grid)) / (live > 0.0 ? live : 1.0);
  };
  if (has(5000, 200, naive) && has(5000, 200, grid)) {
    std::printf("ratio naive/broadphase 5000x200: %.2f\n", step(5000, 200, naive) / step(5000, 200, grid));
  }
  if (has(5000, 200, grid) && has(5000, 10, grid) && has(0, 200, grid) && has(0, 10, grid)) {
    std::printf("ratio per-particle 200/10 colliders: %.2f\n", perParticle(5000, 200) / perParticle(5000, 10));
    std::printf("collider upkeep per step, no particles, 200 and 10 colliders (us): %.1f %.1f\n",
                step(0, 200, grid) * 1e6, step(0, 10, grid) * 1e6);
    std::printf("whole step per particle 200/10 colliders, upkeep included: %.2f\n",
                (step(5000, 200, grid) / r[{5000, 200, grid}].liveParticles) /
                    (step(5000, 10, grid) / r[{5000, 10, grid}].liveParticles));
  }
  if (has(5000, 200, grid) && has(2500, 200, grid)) {
    std::printf("ratio particles doubled 5000/2500: %.2f\n", step(5000, 200, grid) / step(2500, 200, grid));
  }
}

void registerRuns() {
  // The grid runs are short, so they get more repetitions: the per-particle figure is a difference of two
  // of them and feels every disturbance of the machine.
  auto* grid = benchmark::RegisterBenchmark("BM_ParticleStep", BM_ParticleStep);
  grid->ArgNames({"particles", "colliders", "naive"})->Unit(benchmark::kMicrosecond)->Repetitions(5);
  auto* naive = benchmark::RegisterBenchmark("BM_ParticleStep", BM_ParticleStep);
  naive->ArgNames({"particles", "colliders", "naive"})->Unit(benchmark::kMicrosecond)->Repetitions(3);
  for (int colliders : {10, 60, 200}) {
    for (int particles : {0, 1000, 2500, 5000}) {
      grid->Args({particles, colliders, static_cast<int>(engine::Broadphase::Grid)});
    }
    for (int particles : {1000, 5000}) naive->Args({particles, colliders, static_cast<int>(engine::Broadphase::Naive)});
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerRuns();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  printRatios();
  return 0;
}
