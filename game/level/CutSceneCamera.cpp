/*
 * Start hands the camera from the follow camera to the fly routine, which moves it leg by leg
 * along the path. Each frame lookPoint gives the target and clearOf lifts the camera out of
 * obstacles; finish stops the flight and gives the camera back.
 */
#include "game/level/CutSceneCamera.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/render/FollowCamera.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/level/LevelModel_Handler.h"

namespace {
const glm::vec3 kYardMiddle{0.0f, 0.8f, 0.0f};
// Above a vehicle's foot: about the middle of its height.
constexpr float kVehicleMiddle = 0.8f;
// Room kept from walls and roofs, metres; the rise per try and the most it rises.
constexpr float kRoom = 0.5f;
constexpr float kRiseStep = 0.25f;
// Forty steps of 0.25 m lift the camera at most 10 m.
constexpr int kRiseTries = 40;
// The sight line stops this short of the look point: the vehicles themselves stand round it.
constexpr float kSightShort = 3.0f;
}  // namespace

void CutSceneCamera::Start() {
  LevelModel_Handler* m = model.get();
  if (!m || !m->containsCutScene || m->cutSceneEnded() || !camera || path.empty()) return;
  flying_ = true;
  if (follow) follow->setEnabled(false);
  startRoutine(fly());
}

// Averages the vehicles that still exist, so two at x -2 and 4 give x 1.
glm::vec3 CutSceneCamera::lookPoint() const {
  glm::vec3 sum(0.0f);
  int n = 0;
  for (const auto& v : vehicles) {
    if (!v) continue;
    sum += v->transform().position();
    ++n;
  }
  return n > 0 ? sum / static_cast<float>(n) + glm::vec3(0.0f, kVehicleMiddle, 0.0f) : kYardMiddle;
}

// Tries the unraised place first, then ever higher ones. If none is clear, the place comes back
// unraised.
glm::vec3 CutSceneCamera::clearOf(glm::vec3 p, glm::vec3 look) {
  for (int k = 0; k <= kRiseTries; ++k) {
    const glm::vec3 q = p + glm::vec3(0.0f, kRiseStep * static_cast<float>(k), 0.0f);
    const float d = glm::distance(q, look);
    // At 12 m the line covers 1 - 3/12, three quarters of the way. Within 3 m the factor is 0 and
    // the line shrinks to the camera's own place.
    const glm::vec3 end = q + (look - q) * std::max(0.0f, 1.0f - kSightShort / std::max(d, 1e-3f));
    if (around_.roomAt(q, kRoom) && around_.clearLine(q, end)) return q;
  }
  return p;
}

engine::Routine CutSceneCamera::fly() {
  const float duration = model ? model->cutSceneDuration : 0.0f;
  // Five points over 10 s give 2 s a leg. The floor of 0.01 keeps a zero duration from dividing by
  // zero below.
  const float leg = std::max(duration / static_cast<float>(path.size()), 0.01f);
  around_.refresh(engine(), std::nullopt);
  glm::vec3 look = lookPoint();
  camera->transform().setPosition(clearOf(path.front(), look));
  camera->transform().lookAt(look);
  for (std::size_t i = 1; i < path.size() && flying_; ++i) {
    const double start = time().time();
    for (;;) {
      co_await engine::NextFrame();
      // finish may have run, or the camera gone, during the wait.
      if (!flying_ || !camera) co_return;
      const float t = std::clamp(static_cast<float>((time().time() - start) / leg), 0.0f, 1.0f);
      around_.refresh(engine(), std::nullopt);
      look = lookPoint();
      const glm::vec3 along = glm::mix(path[i - 1], path[i], engine::evaluateEase(engine::Ease::InOutSine, t));
      camera->transform().setPosition(clearOf(along, look));
      camera->transform().lookAt(look);
      if (t >= 1.0f) break;
    }
  }
}

void CutSceneCamera::finish() {
  flying_ = false;
  if (camera) engine::killTweens(*camera);
  if (follow) follow->setEnabled(true);
}
