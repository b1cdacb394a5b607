#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A directional light shining along its object's forward axis, plus the scene's ambient colour.
// The front end uses the first enabled light on an active object.
class Light : public Component {
 public:
  glm::vec3 color{1.0f, 0.97f, 0.92f};
  // Usually 1.
  float intensity = 1.0f;
  // Light that reaches every surface regardless of direction.
  glm::vec3 ambientColor{0.45f, 0.5f, 0.58f};
};

}  // namespace engine
