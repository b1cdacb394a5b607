#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent (world space for roots).
// y is up; an object's forward axis is +z.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) { markChanged(); }

  glm::vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    markChanged();
  }
  glm::quat localRotation() const { return localRotation_; }
  void setLocalRotation(glm::quat r) {
    localRotation_ = glm::normalize(r);
    markChanged();
  }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalScale(glm::vec3 s) {
    localScale_ = s;
    markChanged();
  }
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

  // Change counter: the value of a process-wide count of transform changes at this transform's last change
  // (setters, re-parenting). Stamps only grow, so a cached value below the current one is stale.
  uint64_t changeStamp() const { return stamp_; }
  // The latest change stamp of this transform and its parents: whatever was placed from the world pose at
  // a lower stamp has to be placed again.
  uint64_t worldChangeStamp() const;
  // How many transform changes the process has seen.
  static uint64_t changeCount() { return changes_; }
  // Takes a new stamp (the setters and re-parenting call it).
  void markChanged() { stamp_ = ++changes_; }

 private:
  static inline uint64_t changes_ = 0;
  GameObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  uint64_t stamp_ = 0;
};

}  // namespace engine
