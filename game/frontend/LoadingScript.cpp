/*
 * Holds a background scene load back until a timed bar has filled. The bar runs on its own clock
 * and does not show real load progress, so the scene opens when the slower of the two is done.
 */
#include "game/frontend/LoadingScript.h"

#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// The label stops here because rounding or a small addition can take more than 100 steps.
constexpr int kLastShownStep = 100;
// The load is done but for its activation.
constexpr float kLoadedProgress = 0.9f;
}  // namespace

LoadingScript::LoadingScript() { defineRoutine("AsynchronousLoad", &LoadingScript::asynchronousLoadOperation); }

void LoadingScript::Start() { startRoutine(AsynchronousLoad(sceneNum)); }

engine::Routine LoadingScript::AsynchronousLoad(int scene) {
  int step = 0;
  load_ = scenes().loadAsync(scene);
  if (!load_) co_return;
  load_->allowSceneActivation = false;
  if (!loadingFill) log().error("LoadingScript: no loading bar; the scene opens once loaded");
  // A bar that never grows would hold the panel for ever.
  if (loadingFill && !(addition > 0.0f)) log().error("LoadingScript: addition must be above 0; the scene opens once loaded");
  // From an empty bar, 0.01 every 0.02 seconds takes about 2 seconds. Without a bar or a usable
  // addition the loop is skipped.
  while (loadingFill && addition > 0.0f && loadingFill->fillAmount() < 1.0f) {
    ++step;
    if (step <= kLastShownStep && loadingProgress) loadingProgress->text = std::to_string(step) + " %";
    loadingFill->setFillAmount(loadingFill->fillAmount() + addition);
    co_await engine::WaitForSeconds(wait);
  }
  co_await engine::WaitUntil([this] { return load_ && load_->progress() >= kLoadedProgress; });
  if (load_) load_->allowSceneActivation = true;
}
