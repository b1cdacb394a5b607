// One physics step of a water jet in a yard of vehicles: the uniform grid against the naive all-pairs search
// (every particle tested exactly against every collider), for 1,000 to 5,000 live particles and 10 to 2,000
// colliders; and our particle step against the same step through two peers' broadphases, Bullet's btDbvt and
// ODE's collision spaces, each set up as its users would for colliders that stand still. Every configuration runs in
// several rounds, interleaved with the others, and the ratios take each one's best round: other work on the
// machine only ever adds time, and interleaving spreads a busy spell over all of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DbvtSolids.h"
#include "OdeSolids.h"
#include "PeerParticleStep.h"
#include "ParticleYard.h"
#include "engine/physics/ParticleStep.h"

namespace {

using bench_yard::kStep;
using bench_yard::Yard;

constexpr int kRounds = 7;
constexpr double kMinSeconds = 0.05;
constexpr int kGrid = static_cast<int>(engine::Broadphase::Grid);
constexpr int kNaive = static_cast<int>(engine::Broadphase::Naive);
// The sides of the peer comparison: ours, Bullet's tree, and ODE with each of its spaces.
constexpr int kOurs = 0;
constexpr int kBullet = 1;
constexpr int kOdeFirst = 2;
constexpr bench_peer::OdeSpace kOdeSpaces[] = {bench_peer::OdeSpace::QuadTree, bench_peer::OdeSpace::Hash,
                                               bench_peer::OdeSpace::SweepAndPrune};
constexpr int kSides = kOdeFirst + static_cast<int>(std::size(kOdeSpaces));

struct Measured {
  double secondsPerStep = 0.0;
  double liveParticles = 0.0;
};
// (benchmark, particles, colliders, mode or side) -> best round.
using Key = std::tuple<std::string, int, int, int>;
std::map<Key, Measured>& results() {
  static std::map<Key, Measured> table;
  return table;
}

void BM_ParticleStep(benchmark::State& state) {
  const int particles = static_cast<int>(state.range(0));
  const int colliders = static_cast<int>(state.range(1));
  const auto mode = static_cast<engine::Broadphase>(state.range(2));
  Yard yard(particles, colliders, mode);
  double live = 0.0;
  for (auto _ : state) {
    yard.physics->step(*yard.engine, kStep);
    live += static_cast<double>(yard.jet->particleCount());
  }
  live /= static_cast<double>(state.iterations());
  state.counters["particles"] = live;
  state.counters["colliders"] = static_cast<double>(yard.physics->world().entries().size());
  state.SetItemsProcessed(static_cast<int64_t>(live) * state.iterations());
  state.SetLabel(mode == engine::Broadphase::Grid ? "grid" : "naive");
}

// The steady stream of one yard, frozen: both sides step copies of the same particles over the same world.
struct PeerCase {
  Yard yard;
  std::vector<engine::Particle> particles;
  glm::vec3 gravity;
  bench_peer::DbvtSolids tree;
  std::vector<std::unique_ptr<bench_peer::OdeSolids>> ode;

  PeerCase(int particleCount, int colliders)
      : yard(particleCount, colliders, engine::Broadphase::Grid),
        particles(yard.jet->particles()),
        gravity(yard.jet->settings().gravity),
        tree(yard.physics->world()) {
    for (bench_peer::OdeSpace kind : kOdeSpaces) {
      ode.push_back(std::make_unique<bench_peer::OdeSolids>(yard.physics->world(), kind));
    }
  }

  // One peer's step of the particles.
  void advance(int side, std::vector<engine::Particle>& work, std::vector<engine::ParticleHit>& hits) const {
    const engine::CollisionWorld& world = yard.physics->world();
    if (side == kBullet) {
      bench_peer::advanceThrough(tree, world, work, kStep, gravity, hits);
    } else {
      bench_peer::advanceThrough(*ode[static_cast<std::size_t>(side - kOdeFirst)], world, work, kStep, gravity, hits);
    }
  }
};

std::string sideName(int side) {
  if (side == kOurs) return "ours";
  if (side == kBullet) return "bullet";
  return std::string("ode-") + bench_peer::odeSpaceName(kOdeSpaces[side - kOdeFirst]);
}

// A peer must find the same candidate (particle, collider) pairs as our grid and come out of the step alike.
template <class Solids>
bool sameWork(const PeerCase& c, const Solids& solids, int side) {
  const engine::CollisionWorld& world = c.yard.physics->world();
  std::size_t pairs = 0;
  for (const engine::Particle& p : c.particles) {
    const glm::vec3 next = p.position + (p.velocity + c.gravity * kStep) * kStep;
    const engine::Aabb area = engine::Aabb::ofPoints(p.position, next);
    std::set<uint32_t> ours, theirs;
    world.forEachSolidNear(area, [&](uint32_t entry) { ours.insert(entry); });
    solids.query(area.min, area.max, [&](uint32_t k) { theirs.insert(world.solidEntries()[k]); });
    if (ours != theirs) return false;
    pairs += ours.size();
  }
  std::vector<engine::Particle> a = c.particles, b = c.particles;
  std::vector<engine::ParticleHit> hitsA, hitsB;
  engine::advanceParticles(a, kStep, c.gravity, world, hitsA);
  c.advance(side, b, hitsB);
  const bool sameParticles = std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.position == y.position && x.velocity == y.velocity && x.age == y.age;
  });
  // A step with no candidates at all would compare nothing.
  const bool sameHits = std::equal(hitsA.begin(), hitsA.end(), hitsB.begin(), hitsB.end(),
                                  [](const auto& x, const auto& y) { return x.entry == y.entry && x.point == y.point; });
  return pairs > 0 && !hitsA.empty() && sameHits && sameParticles;
}

// Built on first use and kept for the later rounds; emptied before the program ends, while the engine's
// object table still stands.
std::map<std::pair<int, int>, std::unique_ptr<PeerCase>>& peerCases() {
  static std::map<std::pair<int, int>, std::unique_ptr<PeerCase>> cases;
  return cases;
}

PeerCase& peerCase(int particles, int colliders) {
  auto& slot = peerCases()[{particles, colliders}];
  if (!slot) {
    slot = std::make_unique<PeerCase>(particles, colliders);
    const PeerCase& c = *slot;
    bool same = sameWork(c, c.tree, kBullet);
    for (std::size_t k = 0; same && k < c.ode.size(); ++k) same = sameWork(c, *c.ode[k], kOdeFirst + static_cast<int>(k));
    if (!same) {
      std::fprintf(stderr, "the grid and a peer (btDbvt or an ODE space) disagree at %dx%d\n", particles, colliders);
      std::exit(1);
    }
  }
  return *slot;
}

// CPU time of this thread: a busy machine's preemptions stay out of the figures, as with the other runs.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_PeerStep(benchmark::State& state) {
  const int particles = static_cast<int>(state.range(0));
  const int colliders = static_cast<int>(state.range(1));
  const int side = static_cast<int>(state.range(2));
  PeerCase& c = peerCase(particles, colliders);
  const engine::CollisionWorld& world = c.yard.physics->world();
  std::vector<engine::Particle> work;
  std::vector<engine::ParticleHit> hits;
  hits.reserve(c.particles.size());
  for (auto _ : state) {
    // Only the step is timed, not refilling it.
    work = c.particles;
    hits.clear();
    const double start = threadSeconds();
    if (side == kOurs) {
      engine::advanceParticles(work, kStep, c.gravity, world, hits);
    } else {
      c.advance(side, work, hits);
    }
    state.SetIterationTime(threadSeconds() - start);
    benchmark::DoNotOptimize(work.data());
  }
  state.counters["particles"] = static_cast<double>(c.particles.size());
  state.SetLabel(sideName(side));
}

// Keeps the console output and notes each configuration's best round for the ratios.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  // No colour: the escape codes would run into the ratio lines printed after the table.
  RecordingReporter() : benchmark::ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      int particles = 0, colliders = 0, mode = 0;
      const std::string& name = run.run_name.function_name;
      if (std::sscanf(run.run_name.args.c_str(), "particles:%d/colliders:%d/%*[a-z]:%d", &particles, &colliders,
                      &mode) != 3)
        continue;
      Measured m;
      // CPU time of the physics step; the peer runs time only their step (thread CPU time, by hand).
      const double seconds = name == "BM_PeerStep" ? run.real_accumulated_time : run.cpu_accumulated_time;
      m.secondsPerStep = seconds / static_cast<double>(run.iterations);
      const auto live = run.counters.find("particles");
      if (live != run.counters.end()) m.liveParticles = live->second.value;
      auto [it, fresh] = results().try_emplace({name, particles, colliders, mode}, m);
      if (!fresh && m.secondsPerStep < it->second.secondsPerStep) it->second = m;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

void printRatios() {
  // The console reporter leaves a colour reset at the start of the next line: give it a line of its own.
  std::printf("\n");
  auto& r = results();
  auto has = [&r](const char* b, int p, int c, int m) {
    auto it = r.find({b, p, c, m});
    return it != r.end() && it->second.secondsPerStep > 0.0;
  };
  auto step = [&r](int p, int c, int m) { return r[{"BM_ParticleStep", p, c, m}].secondsPerStep; };
  auto live = [&r](int p, int c) {
    const double n = r[{"BM_ParticleStep", p, c, kGrid}].liveParticles;
    return n > 0.0 ? n : 1.0;
  };
  // What each live particle adds to a step. The step's upkeep of its colliders is the same with no particles
  // at all, so it is measured apart.
  auto perParticle = [&](int p, int c) { return (step(p, c, kGrid) - step(0, c, kGrid)) / live(p, c); };
  const char* grid = "BM_ParticleStep";
  if (has(grid, 5000, 200, kNaive) && has(grid, 5000, 200, kGrid)) {
    std::printf("ratio naive/broadphase 5000x200: %.2f\n", step(5000, 200, kNaive) / step(5000, 200, kGrid));
  }
  if (has(grid, 5000, 200, kGrid) && has(grid, 5000, 10, kGrid) && has(grid, 0, 200, kGrid) && has(grid, 0, 10, kGrid)) {
    std::printf("ratio per-particle 200/10 colliders: %.2f\n", perParticle(5000, 200) / perParticle(5000, 10));
    std::printf("collider upkeep per step, no particles, 200 and 10 colliders (us): %.2f %.2f\n",
                step(0, 200, kGrid) * 1e6, step(0, 10, kGrid) * 1e6);
    std::printf("whole step per particle 200/10 colliders, upkeep included: %.2f\n",
                (step(5000, 200, kGrid) / live(5000, 200)) / (step(5000, 10, kGrid) / live(5000, 10)));
  }
  if (has(grid, 5000, 200, kGrid) && has(grid, 2500, 200, kGrid)) {
    std::printf("ratio particles doubled 5000/2500: %.2f\n", step(5000, 200, kGrid) / step(2500, 200, kGrid));
  }
  if (has(grid, 0, 2000, kGrid) && has(grid, 5000, 2000, kGrid)) {
    const double upkeep = step(0, 2000, kGrid);
    std::printf("ratio collider upkeep/particle step 2000 static colliders: %.3f\n",
                upkeep / std::max(step(5000, 2000, kGrid) - upkeep, 1e-12));
  }
  const char* peer = "BM_PeerStep";
  auto peerStep = [&](int p, int c, int side) { return r[{peer, p, c, side}].secondsPerStep; };
  for (auto [p, c] : {std::pair{5000, 200}, {20000, 200}, {5000, 2000}, {5000, 10}}) {
    bool all = has(peer, p, c, kOurs);
    for (int side = kBullet; side < kSides; ++side) all = all && has(peer, p, c, side);
    if (!all) continue;
    int odeBest = kOdeFirst;
    for (int side = kOdeFirst; side < kSides; ++side) {
      if (peerStep(p, c, side) < peerStep(p, c, odeBest)) odeBest = side;
    }
    const double ours = peerStep(p, c, kOurs);
    const double best = std::min(peerStep(p, c, kBullet), peerStep(p, c, odeBest));
    std::printf("ratio ours/bullet %dx%d: %.2f\n", p, c, ours / peerStep(p, c, kBullet));
    std::printf("ratio ours/ode %dx%d: %.3f (%s, the fastest of its spaces here)\n", p, c, ours / peerStep(p, c, odeBest),
                sideName(odeBest).c_str());
    std::printf("ratio ours/best peer %dx%d: %.2f\n", p, c, ours / best);
  }
}

void registerRuns() {
  // Round by round, so every configuration sees the machine at several moments.
  for (int round = 0; round < kRounds; ++round) {
    for (int colliders : {10, 60, 200, 2000}) {
      for (int particles : {0, 1000, 2500, 5000}) {
        if (colliders == 2000 && particles != 0 && particles != 5000) continue;
        benchmark::RegisterBenchmark("BM_ParticleStep", BM_ParticleStep)
            ->ArgNames({"particles", "colliders", "naive"})
            ->Args({particles, colliders, kGrid})
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(kMinSeconds);
      }
    }
    for (auto [p, c] : {std::pair{5000, 200}, {20000, 200}, {5000, 2000}, {5000, 10}}) {
      for (int side = kOurs; side < kSides; ++side) {
        benchmark::RegisterBenchmark("BM_PeerStep", BM_PeerStep)
            ->ArgNames({"particles", "colliders", "side"})
            ->Args({p, c, side})
            ->Unit(benchmark::kMicrosecond)
            ->UseManualTime()
            ->MinTime(kMinSeconds);
      }
    }
  }
  // The all-pairs search is slow and steady: a few rounds are enough.
  for (int round = 0; round < 3; ++round) {
    for (int colliders : {10, 60, 200}) {
      for (int particles : {1000, 5000}) {
        benchmark::RegisterBenchmark("BM_ParticleStep", BM_ParticleStep)
            ->ArgNames({"particles", "colliders", "naive"})
            ->Args({particles, colliders, kNaive})
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(kMinSeconds);
      }
    }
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
  peerCases().clear();
  printRatios();
  return 0;
}
