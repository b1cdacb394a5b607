/*
 * Turns the target's pose into a camera pose once per LateUpdate: first a yaw, then an eye far
 * enough back to frame the target and any focus box, then a position clear of solids. The yaw
 * comes first because framedEye backs away along yaw_. The camera eases towards the result, so
 * yaw_, look_ and its own transform carry over between frames, while the first frame with a target
 * snaps into place.
 */
#include "engine/render/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ViewFraming.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// How far off the target's facing the focus's middle may lie before the view turns towards it, degrees.
constexpr float kFocusTurnLimit = 30.0f;
// Share of the way from the target to the focus's middle that the view looks at.
constexpr float kLookTowardsFocus = 0.4f;
// Room left at the picture's edges when framing, as a share of its half size.
constexpr float kFrameMargin = 0.1f;
// With the default distances each step adds (15 - 6) / 12 = 0.75 m.
constexpr int kPullBackSteps = 12;
// Metres per try when rising over something in the way, and the most it rises.
constexpr float kLiftStep = 0.75f;
constexpr int kLiftTries = 10;
// The lowest a camera goes, metres: never at or below the ground.
constexpr float kLowest = 0.5f;

// Yaw is measured from +z towards +x, so (1, 0, 0) gives 90; along() is the inverse on the ground
// plane.
float yawOf(glm::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }
// Brings an angle into -180..180, so 270 becomes -90.
float wrap(float degrees) { return std::remainder(degrees, 360.0f); }
glm::vec3 along(float yawDegrees) {
  const float a = glm::radians(yawDegrees);
  return {std::sin(a), 0.0f, std::cos(a)};
}
// Share of the remaining gap to close in dt seconds. The exponential makes two half steps equal
// one whole step, so the lag does not depend on frame rate: rate 5 over 0.1 s closes about 39%.
float ease(float rate, float dt) { return rate <= 0.0f ? 1.0f : 1.0f - std::exp(-rate * dt); }

}  // namespace

// The box stays in the object's own frame and is transformed anew each LateUpdate, so a moving
// focus is followed.
void FollowCamera::setFocus(GameObject* object, glm::vec3 min, glm::vec3 max) {
  focus_ = object;
  focusMin_ = min;
  focusMax_ = max;
}

float FollowCamera::desiredYaw(glm::vec3 feet, const glm::vec3* corners) const {
  const glm::vec3 f = target->transform().forward();
  // A target facing straight up or down has no usable heading, so the current yaw is kept.
  const float facing = std::abs(f.x) + std::abs(f.z) > 1e-4f ? yawOf(f) : yaw_;
  if (!corners) return facing;
  glm::vec3 centre(0.0f);
  for (int k = 0; k < 8; ++k) centre += corners[k] / 8.0f;
  const glm::vec3 to = centre - feet;
  // A focus almost directly above or below the feet has a direction that swings wildly with small
  // moves, so it is ignored for turning.
  if (glm::length(glm::vec2(to.x, to.z)) < 0.5f) return facing;
  const float off = wrap(yawOf(to) - facing);
  if (std::abs(off) <= kFocusTurnLimit) return facing;
  // Turns only by the excess over the limit: a focus 50 degrees off turns the view 20, leaving it
  // 30 off. The turn therefore starts from zero at the limit, without a jump.
  return facing + off - std::copysign(kFocusTurnLimit, off);
}

glm::vec3 FollowCamera::framedEye(glm::vec3 feet, glm::vec3 look, const glm::vec3* corners) const {
  const glm::vec3 back = -along(yaw_);
  // Height scales with distance to keep the viewing slope: with the defaults, d = 12 gives 6.8 m.
  // The 0.1 floor prevents division by zero.
  auto eyeAt = [&](float d) { return feet + back * d + glm::vec3(0.0f, height * d / std::max(distance, 0.1f), 0.0f); };
  if (!corners) return eyeAt(distance);
  std::vector<glm::vec3> points(corners, corners + 8);
  points.push_back(feet);
  points.push_back(feet + glm::vec3(0.0f, targetHeight, 0.0f));
  ViewPose pose;
  if (const Camera* c = gameObject().getComponent<Camera>()) {
    pose.fieldOfView = c->fieldOfView;
    pose.aspect = c->aspect;
    pose.nearClip = c->nearClip;
  }
  pose.look = look;
  // Tries the nearest eye first, so the camera backs off no further than the first step that fits
  // everything. If none fits, the farthest one is used.
  for (int k = 0; k <= kPullBackSteps; ++k) {
    const float d = distance + (maxDistance - distance) * static_cast<float>(k) / kPullBackSteps;
    pose.eye = eyeAt(d);
    if (allInView(pose, points, kFrameMargin)) return pose.eye;
  }
  return eyeAt(maxDistance);
}

// True when eye is above the floor height, nothing blocks the segment from head, and no solid lies
// within clearance. Without a world only the height counts.
bool FollowCamera::clearView(const CollisionWorld* world, glm::vec3 head, glm::vec3 eye) const {
  if (eye.y < kLowest) return false;
  if (!world) return true;
  if (world->blocksSegment(head, eye)) return false;
  bool room = true;
  world->forEachSolidNear(Aabb::ofCenter(eye, glm::vec3(clearance)), [&](uint32_t entry) {
    const ColliderShape& shape = world->entries()[entry].shape;
    if (glm::distance(shape.closestPoint(eye), eye) < clearance) room = false;
  });
  return room;
}

glm::vec3 FollowCamera::unblocked(const CollisionWorld* world, glm::vec3 head, glm::vec3 eye) const {
  eye.y = std::max(eye.y, kLowest);
  if (clearView(world, head, eye)) return eye;
  // Lifts go straight up from the original eye, lowest first, reaching at most 7.5 m.
  for (int k = 1; k <= kLiftTries; ++k) {
    const glm::vec3 lifted = eye + glm::vec3(0.0f, kLiftStep * static_cast<float>(k), 0.0f);
    if (clearView(world, head, lifted)) return lifted;
  }
  // Nothing above is clear either: come in along the line to the target until the view is free.
  for (int k = 9; k >= 1; --k) {
    // Starts again from the unlifted eye, keeping 90% of its distance from the head, then 80%,
    // down to 10%.
    const glm::vec3 closer = head + (eye - head) * (static_cast<float>(k) / 10.0f);
    if (clearView(world, head, closer)) return closer;
  }
  return head + (eye - head) * 0.05f;
}

bool FollowCamera::UnblockedAsk::sameAs(const UnblockedAsk& o) const {
  // Comparing bytes also lets a NaN match itself, which == would not. Fields are compared singly
  // so that padding in the struct cannot matter.
  auto bits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  return world == o.world && solidsVersion == o.solidsVersion && built == o.built && bits(clearance, o.clearance) &&
         bits(head, o.head) && bits(eye, o.eye);
}

glm::vec3 FollowCamera::unblockedOnce(const CollisionWorld* world, glm::vec3 head, glm::vec3 eye) {
  // Everything unblocked() depends on must be in this key, or a stale answer would be returned.
  // Clearance is included because it can change between frames.
  UnblockedAsk ask{world, world ? world->solidsVersion() : 0, world && world->built(), clearance, head, eye};
  if (asked_ && ask.sameAs(lastAsk_)) return lastAnswer_;
  lastAnswer_ = unblocked(world, head, eye);
  lastAsk_ = ask;
  asked_ = true;
  return lastAnswer_;
}

void FollowCamera::LateUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  const float dt = time().deltaTime();
  const glm::vec3 feet = t->transform().position();
  glm::vec3 corners[8];
  GameObject* f = focus_.get();
  if (f && f->activeInHierarchy()) boxCorners(f->transform().localToWorld(), focusMin_, focusMax_, corners);
  // Null means no active focus; corners is left unfilled then and must not be read.
  const glm::vec3* framed = f && f->activeInHierarchy() ? corners : nullptr;

  const float wanted = desiredYaw(feet, framed);
  // The inner wrap takes the short way round: from 170 to -170 it turns +20 through 180, not -340.
  yaw_ = placed_ ? wrap(yaw_ + wrap(wanted - yaw_) * ease(turnSmoothing, dt)) : wanted;

  const glm::vec3 anchor = feet + glm::vec3(0.0f, lookHeight, 0.0f);
  glm::vec3 lookGoal = anchor;
  if (framed) {
    glm::vec3 centre(0.0f);
    for (int k = 0; k < 8; ++k) centre += corners[k] / 8.0f;
    lookGoal = glm::mix(anchor, centre, kLookTowardsFocus);
  }
  const auto* physics = engine().system<PhysicsSystem>();
  const CollisionWorld* world = physics ? &physics->world() : nullptr;
  // Sight lines start at 85% of the target's height, about 1.6 m by default.
  const glm::vec3 head = feet + glm::vec3(0.0f, targetHeight * 0.85f, 0.0f);
  const glm::vec3 goal = unblockedOnce(world, head, framedEye(feet, lookGoal, framed));

  Transform& self = transform();
  if (!placed_) {
    self.setPosition(goal);
    look_ = lookGoal;
    placed_ = true;
  } else {
    const float k = ease(smoothing, dt);
    glm::vec3 eased = self.position() + (goal - self.position()) * k;
    // On its way the camera may not pass through anything: it jumps to the clear goal instead.
    if (!clearView(world, head, eased)) eased = goal;
    self.setPosition(eased);
    // Uses the same share as the position, so aim and eye lag together.
    look_ += (lookGoal - look_) * k;
  }
  self.lookAt(look_);
}

}  // namespace engine
