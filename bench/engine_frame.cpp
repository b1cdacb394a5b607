// One engine frame with many scripts, to see the per-script cost of the frame walk.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"

namespace {

// Update does nothing, so the measured time is the engine's own work around the call.
class Empty : public engine::Script {
 public:
  void Update() override {}
};

void BM_FrameWithEmptyScripts(benchmark::State& state) {
  engine::Log log;
  log.setConsoleEnabled(false);
  engine::Engine eng({}, std::make_unique<engine::Prefs>(std::make_unique<engine::MemoryPrefsBackend>()),
                     engine::Services::simulated(1), log);
  const int scripts = static_cast<int>(state.range(0));
  // Each script gets an object of its own, so the frame carries as many objects as scripts.
  eng.scenes().openNow("Bench", [scripts](engine::Scene& s) {
    for (int i = 0; i < scripts; ++i) s.createObject("o" + std::to_string(i)).addComponent<Empty>();
  });
  // Stepped once before the timed loop, so work done only on the first frame stays out of the
  // figure.
  eng.step();
  for (auto _ : state) eng.step();
  // Counts one item per script per frame: at 1000 scripts, 50 iterations give 50000 items, and the
  // inverse of the reported rate is the time per script, with its share of the frame's fixed cost.
  state.SetItemsProcessed(state.iterations() * scripts);
}

}  // namespace

BENCHMARK(BM_FrameWithEmptyScripts)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
