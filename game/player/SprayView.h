#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/render/CameraSurroundings.h"

namespace engine {
class FollowCamera;
}

// Keeps the vehicle the jet last hit, and the point where it lands, in the follow camera's picture while
// the player works on it; circles the vehicle once the level is won. While the jet is on it records once a
// second what the main camera shows of the work (the "view" transcript event). On the camera object, after
// its FollowCamera.
class SprayView : public engine::Script {
 public:
  engine::Ref<engine::FollowCamera> follow;
  // Seconds after the last hit that the camera keeps framing the vehicle.
  float holdSeconds = 3.0f;

  // The jet struck a part of this vehicle (its root object).
  void noteHit(engine::GameObject& vehicle);
  engine::GameObject* vehicle() const { return vehicle_.get(); }
  // The vehicle's box in its own frame.
  glm::vec3 boxMin() const { return boxMin_; }
  glm::vec3 boxMax() const { return boxMax_; }
  // Whether the part being sprayed is in the main camera's picture: where the jet last struck it in the past
  // second, or the middle of the vehicle's box when nothing was struck then.
  bool sprayedPartInView() const;
  // Where the jet last struck a part of a vehicle, the part, and when (game time); nullopt before any strike.
  std::optional<glm::vec3> lastStrike() const { return strikeAt_; }
  engine::GameObject* struckPart() const { return struckPart_.get(); }
  double lastStrikeTime() const { return strikeTime_; }
  // Whether the main camera sees the last strike point: nothing solid but the struck part, and not the
  // character, lies between. nullopt when nothing was struck in the last second.
  std::optional<bool> strikeVisible();
  // How much of the main camera's picture the vehicle's box spans (0 to 1).
  float vehicleShare() const;

  void LateUpdate() override;

 private:
  void noteStrikes();

  engine::Ref<engine::GameObject> vehicle_;
  glm::vec3 boxMin_{0.0f};
  glm::vec3 boxMax_{0.0f};
  std::optional<glm::vec3> strikeAt_;
  engine::Ref<engine::GameObject> struckPart_;
  double strikeTime_ = -1e9;
  double lastHit_ = -1e9;
  bool jetWasOn_ = false;
  double jetOnFor_ = 0.0;
  int reported_ = 0;
  engine::CameraSurroundings around_;
};
