#include "engine/render/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/CameraLookSettings.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ViewFraming.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// How far off the target's facing the focus's middle may lie before the view turns towards it, degrees.
constexpr float kFocusTurnLimit = 30.0f;
// The resting look: this far ahead of the head and this far below it, metres.
constexpr float kLookAhead = 5.0f;
constexpr float kLookDrop = 0.6f;
// Share of the way from the resting look to the aim point (or the focus's middle) that the view looks at.
constexpr float kLookTowardsAim = 0.5f;
constexpr float kLookTowardsFocus = 0.3f;
// The lowest a camera goes, metres: never at or below the ground.
constexpr float kLowest = 0.5f;
// Zoom steps: each one brings the camera in by this factor.
constexpr float kZoomStep = 0.85f;
// Zoom steps per second of a held zoom button.
constexpr float kZoomHeldRate = 3.0f;
// Per second, easing back to the automatic framing once idle.
constexpr float kReturnRate = 2.0f;
// The showcase: degrees per second round the object, and the rise over the distance.
constexpr float kShowcaseTurn = 20.0f;
constexpr float kShowcaseRise = 0.45f;
// Where in the picture the showcased object stands: left of the middle, clear of an end panel on the right.
constexpr float kShowcaseLeft = 0.4f;

// The tries when the resting place is taken: degrees of extra rise, shares of the boom, degrees of swing.
constexpr float kLifts[] = {0.0f, 12.0f, 25.0f, 40.0f, 55.0f};
constexpr float kBooms[] = {1.0f, 0.8f, 0.62f, 0.48f};
constexpr float kSwings[] = {0.0f, 35.0f, -35.0f, 70.0f, -70.0f, 110.0f, -110.0f, 180.0f};
// Swings beyond the first few cannot keep the aim point in the picture anyway.
constexpr int kAimSwings = 3;

float yawOf(glm::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }
float wrap(float degrees) { return std::remainder(degrees, 360.0f); }
glm::vec3 along(float yawDegrees) {
  const float a = glm::radians(yawDegrees);
  return {std::sin(a), 0.0f, std::cos(a)};
}
glm::vec3 rightOf(glm::vec3 forward) { return {forward.z, 0.0f, -forward.x}; }
float ease(float rate, float dt) { return rate <= 0.0f ? 1.0f : 1.0f - std::exp(-rate * dt); }

glm::vec3 middle(const glm::vec3* corners) {
  glm::vec3 c(0.0f);
  for (int k = 0; k < 8; ++k) c += corners[k] / 8.0f;
  return c;
}

}  // namespace

// The box stays in the object's own frame and is transformed anew each LateUpdate, so a moving
// focus is followed.
void FollowCamera::setFocus(GameObject* object, glm::vec3 min, glm::vec3 max) {
  focus_ = object;
  focusMin_ = min;
  focusMax_ = max;
}

void FollowCamera::setAim(std::optional<glm::vec3> point, GameObject* struck) {
  aim_ = point;
  struck_ = struck;
}

void FollowCamera::showcase(GameObject* object, glm::vec3 min, glm::vec3 max) {
  if (object && showcase_.get() != object) {
    // Start the circle from where the camera stands now, so it does not jump.
    glm::vec3 corners[8];
    boxCorners(object->transform().localToWorld(), min, max, corners);
    const glm::vec3 from = transform().position() - middle(corners);
    showAngle_ = std::abs(from.x) + std::abs(from.z) > 1e-4f ? yawOf(from) : 0.0f;
  }
  showcase_ = object;
  showMin_ = min;
  showMax_ = max;
}

glm::vec3 FollowCamera::head() const {
  const GameObject* t = target.get();
  const glm::vec3 feet = t ? t->transform().position() : transform().position();
  return feet + glm::vec3(0.0f, headHeight, 0.0f);
}

float FollowCamera::desiredYaw(glm::vec3 feet, const glm::vec3* corners) const {
  const glm::vec3 f = target->transform().forward();
  const float facing = std::abs(f.x) + std::abs(f.z) > 1e-4f ? yawOf(f) : yaw_;
  if (!corners) return facing;
  const glm::vec3 to = middle(corners) - feet;
  if (glm::length(glm::vec2(to.x, to.z)) < 0.5f) return facing;
  const float off = wrap(yawOf(to) - facing);
  if (std::abs(off) <= kFocusTurnLimit) return facing;
  return facing + off - std::copysign(kFocusTurnLimit, off);
}

void FollowCamera::readLook(float dt) {
  const Input& in = input();
  const CameraLookSettings& settings = cameraLookSettings();
  glm::vec2 turn = (in.lookDelta() + in.lookStick() * stickRate * dt) * settings.orbitSpeed;
  if (settings.invertY) turn.y = -turn.y;
  const float steps = in.zoomDelta() + in.zoomHeld() * kZoomHeldRate * dt;
  if (turn != glm::vec2(0.0f) || steps != 0.0f) {
    idleFor_ = 0.0f;
    yawOffset_ = wrap(yawOffset_ + turn.x);
    // Looking up brings the camera down.
    pitchOffset_ = std::clamp(pitchOffset_ - turn.y, minPitch - pitch, maxPitch - pitch);
    const float base = std::max(distance, 1e-3f);
    zoom_ = std::clamp(zoom_ * std::pow(kZoomStep, steps), minDistance / base, maxDistance / base);
    return;
  }
  idleFor_ += dt;
  if (idleFor_ < idleSeconds) return;
  const float k = ease(kReturnRate, dt);
  yawOffset_ -= yawOffset_ * k;
  pitchOffset_ -= pitchOffset_ * k;
  zoom_ += (1.0f - zoom_) * k;
}

FollowCamera::Pose FollowCamera::poseAt(float yawDegrees, float pitchDegrees, float boom, float side,
                                        const glm::vec3* corners) const {
  const glm::vec3 h = head();
  const glm::vec3 fwd = along(yawDegrees);
  const glm::vec3 sideways = rightOf(fwd) * (side * shoulder * boom);
  const float p = glm::radians(pitchDegrees);
  Pose pose;
  pose.eye = h + sideways + (-fwd * std::cos(p) + glm::vec3(0.0f, std::sin(p), 0.0f)) * boom;
  pose.look = h + sideways + fwd * kLookAhead - glm::vec3(0.0f, kLookDrop, 0.0f);
  if (aim_) pose.look = glm::mix(pose.look, *aim_, kLookTowardsAim);
  else if (corners) pose.look = glm::mix(pose.look, middle(corners), kLookTowardsFocus);
  return pose;
}

float FollowCamera::boomFor(float yawDegrees, float pitchDegrees, float boom, const glm::vec3* corners) const {
  ViewPose view;
  if (const Camera* c = gameObject().getComponent<Camera>()) {
    view.fieldOfView = c->fieldOfView;
    view.aspect = c->aspect;
    view.nearClip = c->nearClip;
  }
  const glm::vec3 centre = middle(corners);
  // Share falls off about as one over the distance: a few steps land close to the wanted share.
  for (int k = 0; k < 3; ++k) {
    const Pose pose = poseAt(yawDegrees, pitchDegrees, boom, side_, corners);
    view.eye = pose.eye;
    view.look = pose.look;
    const float share = viewShare(view, std::span<const glm::vec3>(corners, 8));
    if (share >= focusShare * 0.95f || share <= 0.0f) break;
    const float d = glm::distance(pose.eye, centre);
    boom = std::max(minDistance, boom - (d - d * share / focusShare));
    if (boom <= minDistance) break;
  }
  return boom;
}

float FollowCamera::fieldOfViewFor(const Pose& pose, const glm::vec3* corners) const {
  const Camera* c = gameObject().getComponent<Camera>();
  if (!c || !restFieldOfView_) return c ? c->fieldOfView : 60.0f;
  ViewPose view;
  view.eye = pose.eye;
  view.look = pose.look;
  view.fieldOfView = *restFieldOfView_;
  view.aspect = c->aspect;
  view.nearClip = c->nearClip;
  const float share = viewShare(view, std::span<const glm::vec3>(corners, 8));
  if (share <= 0.0f || share >= focusShare) return *restFieldOfView_;
  // The share grows as one over the tangent of the half angle.
  const float t = std::tan(glm::radians(*restFieldOfView_ * 0.5f)) * share / focusShare;
  return std::max(minFieldOfView, glm::degrees(2.0f * std::atan(t)));
}

void FollowCamera::easeFieldOfView(float goal, float dt) {
  Camera* c = gameObject().getComponent<Camera>();
  if (!c) return;
  if (!restFieldOfView_) restFieldOfView_ = c->fieldOfView;
  c->fieldOfView += (goal - c->fieldOfView) * ease(smoothing * 0.5f, dt);
}

void FollowCamera::OnDisable() {
  Camera* c = gameObject().getComponent<Camera>();
  if (c && restFieldOfView_) c->fieldOfView = *restFieldOfView_;
}

bool FollowCamera::roomy(glm::vec3 eye) const {
  return eye.y >= kLowest && glm::distance(eye, head()) >= minGap && around_.roomAt(eye, clearance);
}

bool FollowCamera::sees(const Pose& pose, bool needAim) const {
  // From the head out: the body the line starts in does not count.
  const CameraSurroundings& a = around_;
  if (!a.clearLine(head(), pose.eye, nullptr, false)) return false;
  if (!needAim || !aim_) return true;
  return a.clearLine(pose.eye, *aim_, struck_.get());
}

FollowCamera::Pose FollowCamera::placed(float boom, const glm::vec3* corners) {
  const float yawBase = yaw_ + yawOffset_;
  const float pitchBase = std::clamp(pitch + pitchOffset_, minPitch, maxPitch);
  for (int pass = aim_ ? 0 : 1; pass < 2; ++pass) {
    const bool needAim = pass == 0;
    const int swings = needAim ? kAimSwings : static_cast<int>(std::size(kSwings));
    for (int s = 0; s < swings; ++s) {
      for (float side : {side_, -side_}) {
        for (float lift : kLifts) {
          const float p = std::min(pitchBase + lift, maxPitch);
          float last = -1.0f;
          for (float share : kBooms) {
            const float b = std::max(boom * share, minDistance);
            if (b == last) continue;
            last = b;
            const Pose pose = poseAt(yawBase + kSwings[s], p, b, side, corners);
            if (roomy(pose.eye) && sees(pose, needAim)) {
              side_ = side;
              return pose;
            }
          }
        }
      }
    }
  }
  // Hemmed in: any free place round the head, one it can see first; over the head as the last word.
  Pose pose = poseAt(yawBase, maxPitch, minGap * 1.15f, 0.0f, corners);
  std::optional<glm::vec3> roomOnly;
  for (float reach : {1.2f, 1.6f, 2.2f}) {
    for (float p : {maxPitch, 45.0f, 20.0f, 0.0f}) {
      for (float turn = 0.0f; turn < 360.0f; turn += 30.0f) {
        const Pose around = poseAt(yawBase + turn, p, minGap * reach, 0.0f, corners);
        if (!roomy(around.eye)) continue;
        if (around_.clearLine(head(), around.eye, nullptr, false)) return around;
        if (!roomOnly) roomOnly = around.eye;
      }
    }
  }
  if (roomOnly) pose.eye = *roomOnly;
  return pose;
}

void FollowCamera::showcaseStep(float dt) {
  GameObject* object = showcase_.get();
  glm::vec3 corners[8];
  boxCorners(object->transform().localToWorld(), showMin_, showMax_, corners);
  const glm::vec3 centre = middle(corners);
  float size = 0.0f;
  for (int k = 0; k < 8; ++k) size = std::max(size, glm::distance(corners[k], centre));
  const Camera* camera = gameObject().getComponent<Camera>();
  const float aspect = camera ? camera->aspect : 16.0f / 9.0f;
  const float tanH = drawnHalfHeightTangent(camera ? camera->fieldOfView : 60.0f, aspect) * aspect;
  showAngle_ = wrap(showAngle_ + kShowcaseTurn * dt);
  glm::vec3 goal = transform().position();
  bool found = false;
  for (float reach : {1.0f, 0.8f, 0.65f}) {
    for (float rise : {1.0f, 1.8f, 2.6f}) {
      const float r = std::clamp(3.0f * size, 4.0f, 16.0f) * reach;
      const glm::vec3 eye = centre + along(showAngle_) * r + glm::vec3(0.0f, kShowcaseRise * rise * r, 0.0f);
      if (roomy(eye) && around_.clearLine(eye, centre, object)) {
        goal = eye;
        found = true;
        break;
      }
    }
    if (found) break;
  }
  Transform& self = transform();
  const float k = ease(smoothing, dt);
  glm::vec3 eased = self.position() + (goal - self.position()) * k;
  if (!roomy(eased)) eased = goal;
  self.setPosition(eased);
  // Look past the object to its right so it stands left of the middle.
  const glm::vec3 fwd = glm::normalize(centre - eased);
  const glm::vec3 right = glm::normalize(rightOf(fwd) + glm::vec3(1e-6f, 0.0f, 0.0f));
  const glm::vec3 lookGoal = centre + right * (kShowcaseLeft * tanH * glm::distance(eased, centre));
  look_ += (lookGoal - look_) * k;
  self.lookAt(look_);
}

void FollowCamera::LateUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  const float dt = time().deltaTime();
  const glm::vec3 feet = t->transform().position();
  around_.refresh(engine(), CameraBody{feet, bodyRadius, bodyHeight});
  if (const Camera* c = gameObject().getComponent<Camera>(); c && !restFieldOfView_) restFieldOfView_ = c->fieldOfView;
  if (showcase_) {
    if (restFieldOfView_) easeFieldOfView(*restFieldOfView_, time().unscaledDeltaTime());
    showcaseStep(time().unscaledDeltaTime());
    return;
  }
  readLook(time().unscaledDeltaTime());

  glm::vec3 corners[8];
  GameObject* f = focus_.get();
  const bool framing = f && f->activeInHierarchy();
  if (framing) boxCorners(f->transform().localToWorld(), focusMin_, focusMax_, corners);
  const glm::vec3* framed = framing ? corners : nullptr;

  // While the player looks round, the automatic swing waits: it would turn the view under the stick.
  if (!placed_ || idleFor_ >= idleSeconds) {
    const float wanted = desiredYaw(feet, framed);
    yaw_ = placed_ ? wrap(yaw_ + wrap(wanted - yaw_) * ease(turnSmoothing, dt)) : wanted;
  }
  float boom = std::clamp(distance * zoom_, minDistance, maxDistance);
  if (framed && aim_ && idleFor_ >= idleSeconds) boom = boomFor(yaw_ + yawOffset_, pitch + pitchOffset_, boom, framed);
  const Pose goal = placed(boom, framed);
  const bool zoomIn = framed && aim_ && idleFor_ >= idleSeconds;
  if (restFieldOfView_) easeFieldOfView(zoomIn ? fieldOfViewFor(goal, framed) : *restFieldOfView_, dt);

  Transform& self = transform();
  if (!placed_) {
    self.setPosition(goal.eye);
    look_ = goal.look;
    placed_ = true;
  } else {
    const float k = ease(smoothing, dt);
    glm::vec3 eased = self.position() + (goal.eye - self.position()) * k;
    // On its way the camera may not pass into anything or behind it: it jumps to the clear goal instead.
    if (!roomy(eased) || !around_.clearLine(head(), eased, nullptr, false)) eased = goal.eye;
    self.setPosition(eased);
    look_ += (goal.look - look_) * k;
  }
  self.lookAt(look_);
}

}  // namespace engine
