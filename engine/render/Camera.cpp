#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ViewFraming.h"

namespace engine {

Camera* Camera::main(Engine& engine) {
  Camera* found = nullptr;
  engine.forEachObject([&](GameObject& o) {
    if (found || o.tag() != "MainCamera" || !o.activeInHierarchy()) return;
    for (Camera* c : o.getComponents<Camera>()) {
      if (c->enabled()) {
        found = c;
        return;
      }
    }
  });
  return found;
}

glm::mat4 Camera::viewMatrix() const {
  // The world keeps right = +x when looking along +z (forward +z, up +y), while GL's view space looks
  // down -z; the view therefore mirrors z, and front ends flip their front-face winding to match.
  const Transform& t = transform();
  const glm::vec3 eye = t.position();
  const glm::vec3 r = glm::normalize(t.right());
  const glm::vec3 u = glm::normalize(t.up());
  const glm::vec3 f = glm::normalize(t.forward());
  glm::mat4 view(1.0f);
  for (int i = 0; i < 3; ++i) {
    view[i][0] = r[i];
    view[i][1] = u[i];
    view[i][2] = -f[i];
  }
  view[3][0] = -glm::dot(r, eye);
  view[3][1] = -glm::dot(u, eye);
  view[3][2] = glm::dot(f, eye);
  return view;
}

glm::mat4 Camera::projectionMatrix() const {
  const float fovy = 2.0f * std::atan(drawnHalfHeightTangent(fieldOfView, aspect));
  return glm::perspective(fovy, aspect, nearClip, farClip);
}

glm::vec3 Camera::worldToViewport(glm::vec3 world) const {
  const glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.0f);
  const float depth = glm::dot(world - transform().position(), transform().forward());
  if (clip.w == 0.0f) return glm::vec3(0.5f, 0.5f, depth);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return glm::vec3(ndc * 0.5f + 0.5f, depth);
}

}  // namespace engine
