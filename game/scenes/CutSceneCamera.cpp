/*
 * Flies the camera through the waypoints during a level's cut scene: Start switches the follow
 * camera off and runs fly(), and finish() clears flying_, which ends the routine, and switches
 * following back on.
 */
#include "game/scenes/CutSceneCamera.h"

#include <algorithm>

#include "engine/render/FollowCamera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/level/LevelModel_Handler.h"

namespace {
const glm::vec3 kLookAt{0.0f, 0.8f, 0.0f};
}  // namespace

void CutSceneCamera::Start() {
  LevelModel_Handler* m = model.get();
  if (!m || !m->containsCutScene || m->cutSceneEnded() || !camera || path.empty()) return;
  flying_ = true;
  if (follow) follow->setEnabled(false);
  startRoutine(fly());
}

engine::Routine CutSceneCamera::fly() {
  const float duration = model ? model->cutSceneDuration : 0.0f;
  // Five waypoints over 10 s give 2 s legs; the first is taken at once, so four moves follow. The
  // floor keeps a zero duration from giving zero-length tweens.
  const float leg = std::max(duration / static_cast<float>(path.size()), 0.01f);
  camera->transform().setPosition(path.front());
  camera->transform().lookAt(kLookAt);
  for (std::size_t i = 1; i < path.size() && flying_; ++i) {
    engine::tweenMove(*camera, path[i], leg, engine::Ease::InOutSine);
    const double until = time().time() + leg;
    while (flying_ && time().time() < until) {
      if (camera) camera->transform().lookAt(kLookAt);
      co_await engine::NextFrame();
    }
  }
}

void CutSceneCamera::finish() {
  flying_ = false;
  // A move still running would otherwise compete with the follow camera.
  if (camera) engine::killTweens(*camera);
  if (follow) follow->setEnabled(true);
}
