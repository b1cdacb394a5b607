#pragma once

#include <memory>

#include "engine/base/Ref.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"

namespace engine {
class AsyncOperation;
class Image;
class Text;
}  // namespace engine

// A loading panel: on its first frame it starts loading scene sceneNum in the background, fills the bar
// by `addition` every `wait` seconds with a step count as its percentage, and lets the new scene take
// over once the bar is full and the load is ready.
class LoadingScript : public engine::Script {
 public:
  LoadingScript();

  // Filled bar; its fill amount starts at the value the scene gives it.
  engine::Ref<engine::Image> loadingFill;
  // "<step> %", up to 100.
  engine::Ref<engine::Text> loadingProgress;
  // Fill added per step; above 0.
  float addition = 0.01f;
  // Seconds of game time between steps.
  float wait = 0.02f;
  // Build index of the scene to load.
  int sceneNum = 0;

  void Start() override;
  engine::Routine AsynchronousLoad(int scene);

 private:
  engine::Routine asynchronousLoadOperation(int scene) { return AsynchronousLoad(scene); }

  std::shared_ptr<engine::AsyncOperation> load_;
};
