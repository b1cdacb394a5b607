#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace engine {

// Keeps its object at `target`'s position plus `offset` (in world axes), easing toward it, and looking at
// the target. Runs in LateUpdate so it sees where the target moved this frame.
class FollowCamera : public Script {
 public:
  Ref<GameObject> target;
  glm::vec3 offset{0.0f, 6.0f, -7.0f};
  // Where it looks, relative to the target's position.
  glm::vec3 lookOffset{0.0f, 1.0f, 0.0f};
  // How fast it closes the gap, per second (0 snaps every frame). Usually 6.
  float smoothing = 6.0f;

  void LateUpdate() override;

 private:
  bool placed_ = false;
};

}  // namespace engine
