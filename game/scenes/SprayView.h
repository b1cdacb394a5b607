#pragma once

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

namespace engine {
class FollowCamera;
}

// Keeps the vehicle the jet last hit in the follow camera's picture while the player works on it, and
// while the jet is on records once a second whether that vehicle is inside the main camera's view (the
// "view" transcript event). On the camera object, after its FollowCamera.
class SprayView : public engine::Script {
 public:
  engine::Ref<engine::FollowCamera> follow;
  // Seconds after the last hit that the camera keeps framing the vehicle.
  float holdSeconds = 3.0f;

  // The jet struck a part of this vehicle (its root object).
  void noteHit(engine::GameObject& vehicle);
  engine::GameObject* vehicle() const { return vehicle_.get(); }
  // Whether the whole of the vehicle's box lies inside the main camera's view.
  bool vehicleInView() const;

  void LateUpdate() override;

 private:
  engine::Ref<engine::GameObject> vehicle_;
  glm::vec3 boxMin_{0.0f};
  glm::vec3 boxMax_{0.0f};
  double lastHit_ = -1e9;
  bool jetWasOn_ = false;
  double jetOnFor_ = 0.0;
  int reported_ = 0;
};
