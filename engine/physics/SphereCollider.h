#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A ball in the object's local frame. Under a non-uniform scale it takes the largest axis.
class SphereCollider : public Collider {
 public:
  // Usually centred on the object with radius 0.5.
  explicit SphereCollider(glm::vec3 center = glm::vec3(0.0f), float radius = 0.5f) : center_(center), radius_(radius) {}

  glm::vec3 center() const { return center_; }
  void setCenter(glm::vec3 center) {
    center_ = center;
    shapeChanged();
  }
  float radius() const { return radius_; }
  void setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
  }

  ColliderShape worldShape() const override;

 private:
  glm::vec3 center_;
  float radius_;
};

}  // namespace engine
