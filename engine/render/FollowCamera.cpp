#include "engine/render/FollowCamera.h"

#include <cmath>

#include "engine/time/Time.h"

namespace engine {

void FollowCamera::LateUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  const glm::vec3 goal = t->transform().position() + offset;
  Transform& self = transform();
  // The first frame snaps so a level never opens with the camera sweeping in from the origin.
  if (!placed_ || smoothing <= 0.0f) {
    self.setPosition(goal);
    placed_ = true;
  } else {
    // Frame-rate independent easing: the same fraction of the gap closes per second at any frame rate.
    const float k = 1.0f - std::exp(-smoothing * time().deltaTime());
    self.setPosition(self.position() + (goal - self.position()) * k);
  }
  self.lookAt(t->transform().position() + lookOffset);
}

}  // namespace engine
