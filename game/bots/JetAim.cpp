#include "game/bots/JetAim.h"

#include <cmath>

namespace {
// Closer than this the player would stand in the part itself.
constexpr float kClosest = 0.6f;
// Parts this close to the vehicle's middle have no side of their own.
constexpr float kMiddle = 0.3f;
// A box axis with less than this much of its length along the ground points mostly up.
constexpr float kSideAxis = 0.7f;
}  // namespace

std::optional<float> JetModel::distanceToHeight(float height) const {
  const float drop = nozzleHeight - height;
  if (drop <= 0.0f) return 0.0f;
  if (gravity <= 0.0f) return std::nullopt;
  const float t = std::sqrt(2.0f * drop / gravity);
  if (t > lifetime) return std::nullopt;
  return speed * t;
}

float PartSight::extentAlong(glm::vec2 dir) const {
  const glm::vec3 d(dir.x, 0.0f, dir.y);
  if (!axes) {
    return std::abs(dir.x) * 0.5f * (boundsMax.x - boundsMin.x) + std::abs(dir.y) * 0.5f * (boundsMax.z - boundsMin.z);
  }
  float extent = 0.0f;
  for (int i = 0; i < 3; ++i) extent += std::abs(glm::dot(d, (*axes)[i])) * halfExtents[i];
  return extent;
}

glm::vec2 approachDirection(const PartSight& part, glm::vec2 from) {
  const glm::vec3 c = part.centre();
  glm::vec2 out(c.x - part.vehicleCentre.x, c.z - part.vehicleCentre.z);
  if (glm::length(out) < kMiddle) out = from - glm::vec2(part.vehicleCentre.x, part.vehicleCentre.z);
  if (glm::length(out) < 1e-4f) out = glm::vec2(0.0f, -1.0f);
  out = glm::normalize(out);
  if (!part.axes) return out;
  // The side face whose normal is closest to the way out; a lying axis (mostly up) has no side face.
  glm::vec2 best = out;
  float bestDot = -2.0f;
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 axis = (*part.axes)[i];
    glm::vec2 normal(axis.x, axis.z);
    if (glm::length(normal) < kSideAxis) continue;
    normal = glm::normalize(normal);
    if (glm::dot(normal, out) < 0.0f) normal = -normal;
    if (glm::dot(normal, out) > bestDot) {
      bestDot = glm::dot(normal, out);
      best = normal;
    }
  }
  return best;
}

std::optional<glm::vec2> standingPoint(const PartSight& part, const JetModel& jet, glm::vec2 direction,
                                       float extra) {
  const glm::vec3 c = part.centre();
  const glm::vec2 dir = glm::normalize(direction);
  // The face of the box that looks along dir.
  const glm::vec2 face = glm::vec2(c.x, c.z) + dir * part.extentAlong(dir);
  const std::optional<float> jetDistance = jet.distanceToHeight(c.y);
  if (!jetDistance) return std::nullopt;
  const float fromFace = std::fmax(*jetDistance + jet.nozzleAhead + extra, kClosest);
  return face + dir * fromFace;
}
