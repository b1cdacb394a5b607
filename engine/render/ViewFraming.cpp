/*
 * Measures how world points sit in a camera's picture. viewShare and allInView both turn points
 * into distances along the view's right, up and forward axes and compare them with the drawn
 * half-angle tangents, so both follow the same widening on narrow screens. boxCorners produces
 * points that either can take.
 */
#include "engine/render/ViewFraming.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

struct ViewAxes {
  glm::vec3 f, r, u;
};

ViewAxes axesOf(const ViewPose& view) {
  const glm::vec3 f = glm::normalize(view.look - view.eye);
  // Right is +x when looking along +z with +y up, as Camera's view has it.
  glm::vec3 r = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), f);
  // Looking straight up or down makes the cross product zero, which normalize would turn into NaN.
  if (glm::length(r) < 1e-6f) r = glm::vec3(1.0f, 0.0f, 0.0f);
  r = glm::normalize(r);
  return {f, r, glm::cross(f, r)};
}

}  // namespace

float drawnHalfHeightTangent(float fieldOfView, float aspect) {
  constexpr float kNarrowestAspect = 1.0f;
  const float kWidest = std::tan(glm::radians(50.0f));
  const float t = std::tan(glm::radians(fieldOfView * 0.5f));
  if (!(aspect > 0.0f) || aspect >= kNarrowestAspect) return t;
  // At 60 degrees t is 0.577; aspect 0.5 doubles it to 1.155, while 0.45 would give 1.283 and
  // stops at 1.192. The outer max keeps an already wider view from narrowing.
  return std::max(t, std::min(kWidest, t * kNarrowestAspect / aspect));
}

float viewShare(const ViewPose& view, std::span<const glm::vec3> points) {
  const ViewAxes a = axesOf(view);
  const float tanV = drawnHalfHeightTangent(view.fieldOfView, view.aspect);
  const float tanH = tanV * view.aspect;
  // In view space (x right, y up, z ahead); what lies behind the near plane is cut off there, so the
  // points' hull is clipped the way the picture clips it.
  std::vector<glm::vec3> in;
  std::vector<glm::vec3> local;
  for (const glm::vec3& p : points) {
    const glm::vec3 d = p - view.eye;
    local.emplace_back(glm::dot(d, a.r), glm::dot(d, a.u), glm::dot(d, a.f));
  }
  for (std::size_t i = 0; i < local.size(); ++i) {
    if (local[i].z > view.nearClip) in.push_back(local[i]);
    // The points come without edges, so every pair is tried; extra crossings lie inside the hull
    // and cannot widen the result.
    for (std::size_t j = i + 1; j < local.size(); ++j) {
      const glm::vec3 p = local[i], q = local[j];
      if ((p.z > view.nearClip) == (q.z > view.nearClip)) continue;
      in.push_back(glm::mix(p, q, (view.nearClip - p.z) / (q.z - p.z)));
    }
  }
  if (in.empty()) return 0.0f;
  // Starting at the opposite limits lets the first clamped point set both bounds.
  glm::vec2 lo(1.0f), hi(-1.0f);
  for (const glm::vec3& v : in) {
    const float z = std::max(v.z, view.nearClip);
    const glm::vec2 at = glm::clamp(glm::vec2(v.x / (z * tanH), v.y / (z * tanV)), -1.0f, 1.0f);
    lo = glm::min(lo, at);
    hi = glm::max(hi, at);
  }
  const glm::vec2 span = glm::max(hi - lo, glm::vec2(0.0f)) * 0.5f;
  return std::min(1.0f, std::max(span.x, span.y));
}

bool allInView(const ViewPose& view, std::span<const glm::vec3> points, float margin) {
  const ViewAxes a = axesOf(view);
  // tanH derives from this reduced value, so the margin narrows both directions.
  const float tanV = drawnHalfHeightTangent(view.fieldOfView, view.aspect) * (1.0f - margin);
  const float tanH = tanV * view.aspect;
  for (const glm::vec3& p : points) {
    const glm::vec3 d = p - view.eye;
    const float z = glm::dot(d, a.f);
    if (z <= view.nearClip) return false;
    if (std::abs(glm::dot(d, a.r)) > tanH * z || std::abs(glm::dot(d, a.u)) > tanV * z) return false;
  }
  return true;
}

void boxCorners(const glm::mat4& localToWorld, glm::vec3 min, glm::vec3 max, glm::vec3 (&out)[8]) {
  for (int k = 0; k < 8; ++k) {
    // Bits 0, 1 and 2 of k pick max for x, y and z: k = 5 gives max.x, min.y, max.z.
    const glm::vec3 c(k & 1 ? max.x : min.x, k & 2 ? max.y : min.y, k & 4 ? max.z : min.z);
    out[k] = glm::vec3(localToWorld * glm::vec4(c, 1.0f));
  }
}

}  // namespace engine
