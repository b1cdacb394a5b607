#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

// A volume only cameras keep out of and do not look through: what is drawn but stops neither water nor
// the character (a tree crown). Only enabled obstacles on active objects count.
class CameraObstacle : public Component {
 public:
  enum class Kind { Box, Sphere };
  // A box of `size`, or a ball of radius `size.x`, centred on the object.
  CameraObstacle(Kind kind = Kind::Sphere, glm::vec3 size = glm::vec3(0.5f)) : kind_(kind), size_(size) {}

  ColliderShape worldShape() const;

 private:
  Kind kind_;
  glm::vec3 size_;
};

}  // namespace engine
