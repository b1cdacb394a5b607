#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/render/CameraSurroundings.h"

namespace engine {

// A third-person camera over the target's shoulder: behind its facing and to one side, so the character
// stands about a third from the picture's edge and the point ahead of it, where the jet lands, stays in
// sight. With a focus (the vehicle being washed) it turns towards it and comes closer until the vehicle
// fills about a third of the picture. It never stands inside a solid, a camera obstacle or the character,
// never nearer to the head than minGap, and keeps nothing between itself and the head or, when it can, the
// aim point: it tries the other shoulder, rises, comes in or swings round. The look input (lookDelta,
// lookStick, zoom) orbits and zooms it; after idleSeconds without input it eases back to the automatic
// framing. A showcase circles an object instead. Runs in LateUpdate, after physics moved the target; uses
// the Camera on its object for the field of view.
class FollowCamera : public Script {
 public:
  Ref<GameObject> target;

  // Frames the box [min, max] of `object`'s own frame as well; null clears it.
  void setFocus(GameObject* object, glm::vec3 min, glm::vec3 max);
  GameObject* focus() const { return focus_.get(); }
  // Where the jet lands (world), kept in sight; nullopt when the jet is off. `struck` is the object it
  // lands on: the sight line to the point may end on it.
  void setAim(std::optional<glm::vec3> point, GameObject* struck = nullptr);
  // Circles the box [min, max] of `object`'s own frame (a clean vehicle), in real time, until called with null.
  void showcase(GameObject* object, glm::vec3 min, glm::vec3 max);
  bool showcasing() const { return showcase_.get() != nullptr; }

  // Metres from the head at rest (before zoom), and the range zoom and framing keep to.
  float distance = 3.2f;
  float minDistance = 1.3f;
  float maxDistance = 8.0f;
  // Sideways offset as a share of the boom: 0.4 puts the character about a third from the edge.
  float shoulder = 0.4f;
  // Degrees the boom rises above level at rest, and the range orbiting keeps it in.
  float pitch = 22.0f;
  float minPitch = -5.0f;
  float maxPitch = 70.0f;
  // Head centre above the target's feet; the character's body (for keeping out of it and seeing past it,
  // with a margin over its collider so a sight line that only grazes it is not taken).
  float headHeight = 1.7f;
  float bodyRadius = 0.55f;
  float bodyHeight = 1.9f;
  // Never nearer to the head than this, metres.
  float minGap = 1.3f;
  // The share of the picture the focus should fill while the player works on it.
  float focusShare = 0.36f;
  // The narrowest field of view it zooms to when even the closest boom leaves the focus small, degrees.
  float minFieldOfView = 48.0f;
  // Per second: how fast it closes the gap in place, and in yaw towards the target's facing (0 snaps).
  float smoothing = 5.0f;
  float turnSmoothing = 2.5f;
  // Room kept between the camera and anything solid, metres.
  float clearance = 0.35f;
  // Orbit degrees per second of a full look stick, and seconds without look input before easing back.
  float stickRate = 120.0f;
  float idleSeconds = 3.0f;

  // Yaw of the view in degrees (0 looks along +z, 90 along +x), for movement relative to it.
  float yaw() const { return yaw_ + yawOffset_; }
  // The head point minGap is measured from.
  glm::vec3 head() const;
  // The player's orbit away from the automatic framing: degrees of yaw and pitch, and the zoom factor.
  glm::vec2 orbit() const { return {yawOffset_, pitchOffset_}; }
  float zoom() const { return zoom_; }

  void LateUpdate() override;
  // Gives the camera back its own field of view (a cut scene takes over).
  void OnDisable() override;

 private:
  struct Pose {
    glm::vec3 eye{0.0f};
    glm::vec3 look{0.0f};
  };
  float desiredYaw(glm::vec3 feet, const glm::vec3* corners) const;
  void readLook(float dt);
  Pose poseAt(float yawDegrees, float pitchDegrees, float boom, float side, const glm::vec3* corners) const;
  float boomFor(float yawDegrees, float pitchDegrees, float boom, const glm::vec3* corners) const;
  float fieldOfViewFor(const Pose& pose, const glm::vec3* corners) const;
  void easeFieldOfView(float goal, float dt);
  bool roomy(glm::vec3 eye) const;
  bool sees(const Pose& pose, bool needAim) const;
  Pose placed(float boom, const glm::vec3* corners);
  void showcaseStep(float dt);

  Ref<GameObject> focus_;
  glm::vec3 focusMin_{0.0f};
  glm::vec3 focusMax_{0.0f};
  std::optional<glm::vec3> aim_;
  Ref<GameObject> struck_;
  Ref<GameObject> showcase_;
  glm::vec3 showMin_{0.0f};
  glm::vec3 showMax_{0.0f};
  float showAngle_ = 0.0f;
  CameraSurroundings around_;
  bool placed_ = false;
  float yaw_ = 0.0f;
  float side_ = 1.0f;
  float yawOffset_ = 0.0f;
  float pitchOffset_ = 0.0f;
  float zoom_ = 1.0f;
  float idleFor_ = 1e9f;
  // The Camera's field of view as it was given, before any zoom for the focus.
  std::optional<float> restFieldOfView_;
  glm::vec3 look_{0.0f};
};

}  // namespace engine
