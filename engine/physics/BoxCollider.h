#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's local frame: it turns and scales with the transform (an oriented box in world space).
class BoxCollider : public Collider {
 public:
  // Usually centred on the object, 1 m on each side.
  explicit BoxCollider(glm::vec3 center = glm::vec3(0.0f), glm::vec3 size = glm::vec3(1.0f))
      : center_(center), size_(size) {}

  // Local offset of the box's centre.
  glm::vec3 center() const { return center_; }
  void setCenter(glm::vec3 center) {
    center_ = center;
    shapeChanged();
  }
  // Full edge lengths in local units, before the transform's scale.
  glm::vec3 size() const { return size_; }
  void setSize(glm::vec3 size) {
    size_ = size;
    shapeChanged();
  }

  ColliderShape worldShape() const override;

 private:
  glm::vec3 center_;
  glm::vec3 size_;
};

}  // namespace engine
