/*
 * Tests whether points fit a camera's picture by measuring them along the view's axes, and
 * computes box corners.
 */
#include "engine/render/ViewFraming.h"

#include <cmath>

namespace engine {

bool allInView(const ViewPose& view, std::span<const glm::vec3> points, float margin) {
  const glm::vec3 f = glm::normalize(view.look - view.eye);
  // Right is +x when looking along +z with +y up, as Camera's view has it.
  glm::vec3 r = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), f);
  // Looking straight up or down makes the cross product vanish, and normalizing zero would give
  // NaN, so +x stands in.
  if (glm::length(r) < 1e-6f) r = glm::vec3(1.0f, 0.0f, 0.0f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  // At 60 degrees and margin 0.1 this is about 0.577 * 0.9 = 0.52, so a point 10 ahead may sit 5.2
  // above the axis.
  const float tanV = std::tan(glm::radians(view.fieldOfView * 0.5f)) * (1.0f - margin);
  const float tanH = tanV * view.aspect;
  for (const glm::vec3& p : points) {
    const glm::vec3 d = p - view.eye;
    const float z = glm::dot(d, f);
    if (z <= view.nearClip) return false;
    if (std::abs(glm::dot(d, r)) > tanH * z || std::abs(glm::dot(d, u)) > tanV * z) return false;
  }
  return true;
}

void boxCorners(const glm::mat4& localToWorld, glm::vec3 min, glm::vec3 max, glm::vec3 (&out)[8]) {
  for (int k = 0; k < 8; ++k) {
    // Bits 0, 1 and 2 of k choose max for x, y and z: k = 5 gives (max.x, min.y, max.z).
    const glm::vec3 c(k & 1 ? max.x : min.x, k & 2 ? max.y : min.y, k & 4 ? max.z : min.z);
    out[k] = glm::vec3(localToWorld * glm::vec4(c, 1.0f));
  }
}

}  // namespace engine
