#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Engine;

// A perspective view from its object's transform, looking along the object's forward (+z) axis.
class Camera : public Component {
 public:
  // Vertical field of view in degrees. Usually 60. An upright screen draws wider (see drawnHalfHeightTangent).
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  // Width / height of the view; the front end keeps it in step with the window. Usually 16:9.
  float aspect = 16.0f / 9.0f;
  // What the frame is cleared to: a light sky blue by default.
  glm::vec4 clearColor{0.62f, 0.82f, 0.96f, 1.0f};

  // The first enabled camera on an active object tagged "MainCamera" (persistent scene first);
  // nullptr when there is none.
  static Camera* main(Engine& engine);

  // World to GL view space (looking down -z). It mirrors z, so front faces wind clockwise on screen.
  glm::mat4 viewMatrix() const;
  // GL perspective from fieldOfView, aspect and the clip planes.
  glm::mat4 projectionMatrix() const;

  // A world point in viewport space: x and y from 0 (left, bottom) to 1 (right, top), z the distance in
  // front of the camera along its forward axis (negative behind it, where x and y come out mirrored).
  glm::vec3 worldToViewport(glm::vec3 world) const;
};

}  // namespace engine
