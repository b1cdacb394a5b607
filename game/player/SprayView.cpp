/*
 * Tracks what the water jet is hitting and steers the follow camera by it. Hits reported from
 * outside set the vehicle and its box, while each LateUpdate with the jet on searches the physics
 * contacts for the landing point and the part struck. From these it chooses between showcasing a
 * won vehicle and focusing and aiming at the work. The same state feeds the once-a-second record,
 * and strikes are aged by timestamp instead of being cleared.
 */
#include "game/player/SprayView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ViewFraming.h"
#include "engine/time/Time.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/player/JetHitReporter.h"
#include "game/washing/PlayerFire.h"

namespace {

// A strike older than this, seconds, no longer counts as the jet's landing point.
constexpr double kStrikeMemory = 1.0;
// The camera keeps aiming at a strike this recent, seconds.
constexpr double kAimMemory = 0.5;

bool jetOn() {
  PlayerFire* fire = PlayerFire::Instance.get();
  return fire && fire->waterparticle && fire->waterparticle->activeInHierarchy();
}

// The box around every collider of the vehicle's parts, in the vehicle's own frame.
void localBox(engine::GameObject& vehicle, glm::vec3& lo, glm::vec3& hi) {
  // Measuring in the vehicle's own frame keeps the box usable after the vehicle moves or turns.
  // Only direct children are looked at.
  const glm::mat4 toLocal = glm::inverse(vehicle.transform().localToWorld());
  // Starts inside out, so the first corner replaces both bounds.
  lo = glm::vec3(1e9f);
  hi = glm::vec3(-1e9f);
  for (std::size_t i = 0; i < vehicle.childCount(); ++i) {
    engine::GameObject* part = vehicle.child(i);
    auto* collider = part ? part->getComponent<engine::Collider>() : nullptr;
    if (!collider) continue;
    const engine::ColliderShape shape = collider->worldShape();
    // A shape that is not a box is taken as an unrotated cube with its radius as half size.
    const glm::vec3 half = shape.kind == engine::ColliderShape::Kind::Box ? shape.halfExtents : glm::vec3(shape.radius);
    const glm::mat3 axes = shape.kind == engine::ColliderShape::Kind::Box ? shape.axes : glm::mat3(1.0f);
    for (int k = 0; k < 8; ++k) {
      // The bits of k pick the signs of the corner: k = 5 gives +x, -y, +z.
      const glm::vec3 c(k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y, k & 4 ? half.z : -half.z);
      const glm::vec3 p = glm::vec3(toLocal * glm::vec4(shape.center + axes * c, 1.0f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  // Still inside out means no collider was found; the box then collapses to the vehicle's origin.
  if (lo.x > hi.x) lo = hi = glm::vec3(0.0f);
}

engine::ViewPose poseOf(const engine::Camera& camera) {
  engine::ViewPose pose;
  pose.eye = camera.transform().position();
  pose.look = pose.eye + camera.transform().forward();
  pose.fieldOfView = camera.fieldOfView;
  pose.aspect = camera.aspect;
  pose.nearClip = camera.nearClip;
  return pose;
}

}  // namespace

void SprayView::noteHit(engine::GameObject& vehicle) {
  lastHit_ = time().time();
  // The box is measured only when the vehicle changes, since this runs for each reported hit;
  // parts that shift later within the same vehicle do not update it.
  if (vehicle_.get() == &vehicle) return;
  vehicle_ = vehicle;
  localBox(vehicle, boxMin_, boxMax_);
}

bool SprayView::sprayedPartInView() const {
  engine::GameObject* v = vehicle_.get();
  engine::Camera* camera = engine::Camera::main(engine());
  if (!v || !camera) return false;
  // The box's middle is the fallback; a strike within kStrikeMemory replaces it on the next line.
  glm::vec3 point = v->transform().localToWorld() * glm::vec4(0.5f * (boxMin_ + boxMax_), 1.0f);
  if (strikeAt_ && struckPart_ && time().time() - strikeTime_ <= kStrikeMemory) point = *strikeAt_;
  const glm::vec3 at = camera->worldToViewport(point);
  return at.z > camera->nearClip && at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 1.0f;
}

float SprayView::vehicleShare() const {
  engine::GameObject* v = vehicle_.get();
  engine::Camera* camera = engine::Camera::main(engine());
  if (!v || !camera) return 0.0f;
  glm::vec3 corners[8];
  engine::boxCorners(v->transform().localToWorld(), boxMin_, boxMax_, corners);
  return engine::viewShare(poseOf(*camera), corners);
}

std::optional<bool> SprayView::strikeVisible() {
  engine::Camera* camera = engine::Camera::main(engine());
  engine::GameObject* part = struckPart_.get();
  // No answer is kept apart from "hidden": without a fresh strike there is no line of sight to
  // test.
  if (!strikeAt_ || !part || !camera || time().time() - strikeTime_ > kStrikeMemory) return std::nullopt;
  // The character's body is passed along so that it can block the view too. Without a motor the
  // body keeps its default size, and without a follow target there is no body.
  std::optional<engine::CameraBody> body;
  if (engine::GameObject* player = follow ? follow->target.get() : nullptr) {
    body = engine::CameraBody{player->transform().position()};
    if (auto* motor = player->getComponent<engine::CharacterMotor>()) {
      body->radius = motor->radius();
      body->height = motor->height();
    }
  }
  // The surroundings are refreshed before the query, so the line is tested against the current
  // scene.
  around_.refresh(engine(), body);
  return around_.clearLine(camera->transform().position(), *strikeAt_, part);
}

void SprayView::noteStrikes() {
  PlayerFire* fire = PlayerFire::Instance.get();
  const auto* physics = engine().system<engine::PhysicsSystem>();
  if (!fire || !fire->waterparticle || !physics) return;
  const auto* jet = fire->waterparticle->getComponent<engine::ParticleSystem>();
  if (!jet) return;
  // Where the stream lands is its contact nearest the nozzle; drops that carried on over a part and came
  // down behind it are spray, not the point the player is working on.
  const glm::vec3 nozzle = jet->transform().position();
  // Starts over on each call, so this frame's first valid contact replaces the old strike even if
  // it lies farther away. With no valid contact the old strike stays and ages out by its time.
  float nearest = std::numeric_limits<float>::max();
  for (const engine::PhysicsSystem::Contact& c : physics->contacts()) {
    if (c.system.get() != jet || !c.collider) continue;
    engine::GameObject& part = c.collider->gameObject();
    // Only objects carrying a JetHitReporter count as vehicle parts; water on the ground or walls
    // is passed over.
    if (!part.getComponent<JetHitReporter>()) continue;
    const float d = glm::distance(c.point, nozzle);
    if (d >= nearest) continue;
    nearest = d;
    strikeAt_ = c.point;
    struckPart_ = part;
    strikeTime_ = time().time();
  }
}

void SprayView::LateUpdate() {
  const bool on = jetOn();
  if (on) noteStrikes();
  engine::GameObject* v = vehicle_.get();
  GameplayScript_Handler* controller = GameplayScript_Handler::instance.get();
  if (follow) {
    // An undecided outcome counts as not won.
    const bool won = controller && controller->decidedOutcome().value_or(false);
    if (won && v && v->activeInHierarchy()) {
      follow->showcase(v, boxMin_, boxMax_);
    } else {
      // Ends any showcase before focus and aim are set again.
      follow->showcase(nullptr, {}, {});
      // The focus outlasts the jet by holdSeconds, while the aim below needs the jet on and a
      // strike within kAimMemory.
      const bool framing = v && (on || time().time() - lastHit_ < holdSeconds);
      follow->setFocus(framing ? v : nullptr, boxMin_, boxMax_);
      const bool aiming = on && strikeAt_ && time().time() - strikeTime_ <= kAimMemory;
      follow->setAim(aiming ? strikeAt_ : std::nullopt, aiming ? struckPart_.get() : nullptr);
    }
  }
  if (!on) {
    jetWasOn_ = false;
    return;
  }
  if (!jetWasOn_) {
    jetWasOn_ = true;
    // Each new burst counts its seconds from zero, so bursts shorter than a second record nothing.
    jetOnFor_ = 0.0;
    reported_ = 0;
  }
  jetOnFor_ += time().unscaledDeltaTime();
  // With reported_ at 1 the next record is due at 2.0 s. A long frame that jumps to 3.4 s sets
  // reported_ to 3 and writes one record, not two.
  if (jetOnFor_ < static_cast<double>(reported_ + 1)) return;
  reported_ = static_cast<int>(jetOnFor_);
  if (!v) return;
  const std::optional<bool> visible = strikeVisible();
  engine::Camera* camera = engine::Camera::main(engine());
  const float gap = follow && camera ? glm::distance(camera->transform().position(), follow->head()) : 0.0f;
  engine().transcript().record("view", {{"level", controller ? controller->currentLevel : -1},
                                        {"vehicle", v->name()},
                                        {"inView", sprayedPartInView()},
                                        {"hitVisible", visible ? nlohmann::json(*visible) : nlohmann::json(nullptr)},
                                        {"vehicleShare", std::round(vehicleShare() * 1000.0f) / 1000.0f},
                                        {"playerGap", std::round(gap * 100.0f) / 100.0f}});
}
