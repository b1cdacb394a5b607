#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

namespace engine {

class CollisionWorld;

// A third-person camera: behind `target`'s facing and above it, following with a lag. With a focus (the
// thing the player works on) it turns and pulls back, rising as it goes, until the target and the focus
// box both fit the picture. It never ends up inside a solid collider or with one between it and the
// target: it rises over what is in the way, or comes in closer. Runs in LateUpdate, after physics moved
// the target; uses the Camera on its object for the field of view.
class FollowCamera : public Script {
 public:
  Ref<GameObject> target;

  // Keeps the box [min, max] of `object`'s own frame in view as well; null clears it.
  void setFocus(GameObject* object, glm::vec3 min, glm::vec3 max);
  GameObject* focus() const { return focus_.get(); }

  // At rest: metres behind and above the target's feet.
  float distance = 6.0f;
  float height = 3.4f;
  // The farthest it pulls back to frame a focus; the height grows in step.
  float maxDistance = 15.0f;
  // The point on the target it looks at, and the top of the target, kept in the picture.
  float lookHeight = 1.2f;
  float targetHeight = 1.9f;
  // Per second: how fast it closes the gap in place, and in yaw towards the target's facing (0 snaps).
  float smoothing = 5.0f;
  float turnSmoothing = 2.5f;
  // Room kept between the camera and any collider, metres.
  float clearance = 0.35f;

  // Yaw of the view in degrees (0 looks along +z, 90 along +x), for movement relative to it.
  float yaw() const { return yaw_; }

  void LateUpdate() override;

 private:
  float desiredYaw(glm::vec3 feet, const glm::vec3* corners) const;
  glm::vec3 framedEye(glm::vec3 feet, glm::vec3 look, const glm::vec3* corners) const;
  glm::vec3 unblocked(const CollisionWorld* world, glm::vec3 head, glm::vec3 eye) const;
  bool clearView(const CollisionWorld* world, glm::vec3 head, glm::vec3 eye) const;

  // The last unblocked() asked and its answer: a target at rest by still solids asks the same each frame.
  struct UnblockedAsk {
    const CollisionWorld* world = nullptr;
    uint64_t solidsVersion = 0;
    bool built = false;
    float clearance = 0.0f;
    glm::vec3 head{0.0f};
    glm::vec3 eye{0.0f};
    // Bit for bit: a -0 eye handed back for a +0 one could show in a pose.
    bool sameAs(const UnblockedAsk& o) const;
  };
  glm::vec3 unblockedOnce(const CollisionWorld* world, glm::vec3 head, glm::vec3 eye);

  Ref<GameObject> focus_;
  bool asked_ = false;
  UnblockedAsk lastAsk_;
  glm::vec3 lastAnswer_{0.0f};
  glm::vec3 focusMin_{0.0f};
  glm::vec3 focusMax_{0.0f};
  bool placed_ = false;
  float yaw_ = 0.0f;
  glm::vec3 look_{0.0f};
};

}  // namespace engine
