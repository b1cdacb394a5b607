/*
 * Runs a whole engine over an in-memory prefs store for a test, frame by frame. Construction and
 * restart share one build path, so both get the same setup. The log outlives each engine.
 */
#include "tests/support/SceneTest.h"

#include <cmath>
#include <stdexcept>

#include "engine/prefs/Prefs.h"
#include "engine/setup/StandardSystems.h"

namespace testing_support {

SceneTest::SceneTest() {
  log_.setConsoleEnabled(false);
  build(std::make_unique<engine::MemoryPrefsBackend>());
}

SceneTest::~SceneTest() = default;

void SceneTest::build(std::unique_ptr<engine::MemoryPrefsBackend> backend) {
  // Taken before the move below empties `backend`; this pointer owns nothing.
  prefsBackend_ = backend.get();
  auto prefs = std::make_unique<engine::Prefs>(std::move(backend));
  engine_ = std::make_unique<engine::Engine>(engine::Engine::Config{}, std::move(prefs),
                                             engine::Services::simulated(1), log_);
  engine::installStandardSystems(*engine_);
}

engine::Scene& SceneTest::open(const std::function<void(engine::Scene&)>& builder, const std::string& name) {
  engine::Scene* scene = engine_->scenes().openNow(name, builder);
  if (!scene) throw std::logic_error("scene '" + name + "' could not be opened (see the log)");
  return *scene;
}

void SceneTest::step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->step();
}

void SceneTest::stepSeconds(double seconds) {
  // Rounds up: 0.11 s is 6.6 frames, so 7 run. The 1e-9 stops a quotient a hair above 6 from
  // costing a seventh.
  step(static_cast<int>(std::ceil(seconds / dt() - 1e-9)));
}

void SceneTest::restart() {
  engine_->shutdown();
  // Copied after shutdown, to include anything it commits, and before the reset drops the engine
  // holding the store.
  auto stored = prefsBackend_->loadAll();
  engine_.reset();
  auto backend = std::make_unique<engine::MemoryPrefsBackend>();
  std::vector<engine::PrefChange> changes;
  for (auto& [key, value] : stored) changes.push_back(engine::PrefChange{key, value});
  backend->commit(changes, false);
  build(std::move(backend));
}

}  // namespace testing_support
