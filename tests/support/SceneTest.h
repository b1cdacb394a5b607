#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefsBackend.h"

namespace testing_support {

// A fixture that owns an Engine with memory prefs, simulated services (seed 1) and a fixed 1/60 s step,
// with the standard engine systems installed. Open a scene from a builder lambda, then step frames.
class SceneTest : public ::testing::Test {
 public:
  SceneTest();
  ~SceneTest() override;

  engine::Engine& engine() { return *engine_; }
  engine::Log& log() { return log_; }
  engine::Prefs& prefs() { return engine_->prefs(); }
  engine::MemoryPrefsBackend& prefsBackend() { return *prefsBackend_; }

  // Replaces the active scene with one built by `builder` and wakes it.
  engine::Scene& open(const std::function<void(engine::Scene&)>& builder, const std::string& name = "Test");
  // Steps frames.
  void step(int frames = 1);
  // Steps whole frames until this much simulated (unscaled) time has passed.
  void stepSeconds(double seconds);
  double dt() const { return 1.0 / 60.0; }

  // Rebuilds the engine keeping the prefs store contents (a restart of the game).
  void restart();

 private:
  void build(std::unique_ptr<engine::MemoryPrefsBackend> backend);

  engine::Log log_;
  engine::MemoryPrefsBackend* prefsBackend_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
