#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"

namespace engine {

class CollisionWorld;

// Walks its object over the ground plane from the movement input (x: right, y: forward), in game time, and
// turns it to face the way it goes. The body is an upright cylinder: solid colliders push it out (things
// lower than stepHeight above its feet are walked over), its own and its children's colliders are ignored,
// and the walk rectangle, when set, keeps it in. The physics system moves it at its step.
class CharacterMotor : public Component {
 public:
  // Metres per second at full input. Usually 4.
  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }
  // Body radius, metres. Usually 0.4.
  float radius() const { return radius_; }
  void setRadius(float radius) { radius_ = radius; }
  // Body height above the object's position, metres. Usually 1.8.
  float height() const { return height_; }
  void setHeight(float height) { height_ = height; }
  // Colliders whose top is at most this far above the feet do not block. Usually 0.1.
  float stepHeight() const { return stepHeight_; }
  void setStepHeight(float height) { stepHeight_ = height; }
  // Degrees per second of turning towards the movement; 0 turns at once. Usually 720.
  float turnSpeed() const { return turnSpeed_; }
  void setTurnSpeed(float degreesPerSecond) { turnSpeed_ = degreesPerSecond; }
  // Yaw of the view the input is relative to (a follow camera's yaw), degrees. 0: up on the stick is +z.
  float viewYaw() const { return viewYaw_; }
  void setViewYaw(float degrees) { viewYaw_ = degrees; }

  // Keeps the object's x within [min.x, max.x] and z within [min.y, max.y].
  void setWalkBounds(glm::vec2 min, glm::vec2 max);
  void clearWalkBounds() {
    walkMin_.reset();
    walkMax_.reset();
  }
  bool hasWalkBounds() const { return walkMin_.has_value(); }

  // World velocity of the last step (zero when standing), for animation.
  glm::vec3 velocity() const { return velocity_; }

  // Physics: moves by `axis` over dt seconds of game time against the world's solid colliders. True when
  // the object moved or turned.
  bool step(glm::vec2 axis, float dt, const CollisionWorld& world);

 private:
  glm::vec3 resolve(glm::vec3 from, glm::vec3 to, const CollisionWorld& world) const;
  bool ownsCollider(const CollisionWorld& world, uint32_t entry) const;

  float speed_ = 4.0f;
  float radius_ = 0.4f;
  float height_ = 1.8f;
  float stepHeight_ = 0.1f;
  float turnSpeed_ = 720.0f;
  float viewYaw_ = 0.0f;
  std::optional<glm::vec2> walkMin_;
  std::optional<glm::vec2> walkMax_;
  glm::vec3 velocity_{0.0f};
};

}  // namespace engine
