/*
 * Links the water jet's hits to the camera. noteHit remembers the vehicle, the time of the hit and
 * a box measured in the vehicle's own frame; LateUpdate passes vehicle and box to the follow
 * camera and writes the view records. Because the box is local, vehicleInView can place it with
 * the vehicle's current transform without measuring again.
 */
#include "game/scenes/SprayView.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ViewFraming.h"
#include "engine/time/Time.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/washing/PlayerFire.h"

namespace {

bool jetOn() {
  PlayerFire* fire = PlayerFire::Instance.get();
  return fire && fire->waterparticle && fire->waterparticle->activeInHierarchy();
}

// The box around every collider of the vehicle's parts, in the vehicle's own frame.
void localBox(engine::GameObject& vehicle, glm::vec3& lo, glm::vec3& hi) {
  const glm::mat4 toLocal = glm::inverse(vehicle.transform().localToWorld());
  lo = glm::vec3(1e9f);
  hi = glm::vec3(-1e9f);
  for (std::size_t i = 0; i < vehicle.childCount(); ++i) {
    engine::GameObject* part = vehicle.child(i);
    auto* collider = part ? part->getComponent<engine::Collider>() : nullptr;
    if (!collider) continue;
    const engine::ColliderShape shape = collider->worldShape();
    // A shape that is not a box is measured as a cube with its radius as half size, which encloses
    // a sphere completely.
    const glm::vec3 half = shape.kind == engine::ColliderShape::Kind::Box ? shape.halfExtents : glm::vec3(shape.radius);
    const glm::mat3 axes = shape.kind == engine::ColliderShape::Kind::Box ? shape.axes : glm::mat3(1.0f);
    for (int k = 0; k < 8; ++k) {
      // The three low bits of k choose the sign on each axis: k = 5 (binary 101) gives +x, -y, +z.
      const glm::vec3 c(k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y, k & 4 ? half.z : -half.z);
      const glm::vec3 p = glm::vec3(toLocal * glm::vec4(shape.center + axes * c, 1.0f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  // With no collider found, lo is still above hi; the box then collapses to the vehicle's origin.
  if (lo.x > hi.x) lo = hi = glm::vec3(0.0f);
}

}  // namespace

void SprayView::noteHit(engine::GameObject& vehicle) {
  lastHit_ = time().time();
  // Repeated hits on one vehicle only refresh the time. The box keeps the size measured when the
  // vehicle became the current one.
  if (vehicle_.get() == &vehicle) return;
  vehicle_ = vehicle;
  localBox(vehicle, boxMin_, boxMax_);
}

bool SprayView::vehicleInView() const {
  engine::GameObject* v = vehicle_.get();
  engine::Camera* camera = engine::Camera::main(engine());
  if (!v || !camera) return false;
  glm::vec3 corners[8];
  engine::boxCorners(v->transform().localToWorld(), boxMin_, boxMax_, corners);
  return std::all_of(std::begin(corners), std::end(corners), [camera](glm::vec3 c) {
    const glm::vec3 at = camera->worldToViewport(c);
    return at.z > camera->nearClip && at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 1.0f;
  });
}

void SprayView::LateUpdate() {
  const bool on = jetOn();
  engine::GameObject* v = vehicle_.get();
  if (follow) {
    const bool framing = v && (on || time().time() - lastHit_ < holdSeconds);
    follow->setFocus(framing ? v : nullptr, boxMin_, boxMax_);
  }
  if (!on) {
    jetWasOn_ = false;
    return;
  }
  if (!jetWasOn_) {
    jetWasOn_ = true;
    jetOnFor_ = 0.0;
    reported_ = 0;
  }
  jetOnFor_ += time().unscaledDeltaTime();
  // Passes once per full second of jet time: at 1.02 s with reported_ 0 it records and sets
  // reported_ to 1, then waits for 2 s. A long frame that skips a second yields one record, not
  // two.
  if (jetOnFor_ < static_cast<double>(reported_ + 1)) return;
  reported_ = static_cast<int>(jetOnFor_);
  if (!v) return;
  GameplayScript_Handler* controller = GameplayScript_Handler::instance.get();
  engine().transcript().record("view", {{"level", controller ? controller->currentLevel : -1},
                                        {"vehicle", v->name()},
                                        {"inView", vehicleInView()}});
}
