#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent (world space for roots).
// y is up; an object's forward axis is +z.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  glm::vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(glm::vec3 p) { localPosition_ = p; }
  glm::quat localRotation() const { return localRotation_; }
  void setLocalRotation(glm::quat r) { localRotation_ = glm::normalize(r); }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalScale(glm::vec3 s) { localScale_ = s; }
  // Rotation about the y axis in degrees (local).
  void setLocalYaw(float degrees);

  glm::vec3 position() const;
  void setPosition(glm::vec3 world);
  glm::quat rotation() const;
  void setRotation(glm::quat world);
  // World scale, ignoring rotation-induced shear.
  glm::vec3 lossyScale() const;

  glm::mat4 localToWorld() const;
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 transformPoint(glm::vec3 local) const;

  // Turns so that forward points at the target, with worldUp as up. Does nothing when the target is here.
  void lookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));

 private:
  GameObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace engine
