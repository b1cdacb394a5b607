#include "game/bots/JetAim.h"

#include <cmath>

namespace {
// Closer than this the player would stand in the part itself.
constexpr float kClosest = 0.6f;
// Parts this close to the vehicle's middle have no side of their own.
constexpr float kMiddle = 0.3f;
}  // namespace

std::optional<float> JetModel::distanceToHeight(float height) const {
  const float drop = nozzleHeight - height;
  if (drop <= 0.0f) return 0.0f;
  if (gravity <= 0.0f) return std::nullopt;
  const float t = std::sqrt(2.0f * drop / gravity);
  if (t > lifetime) return std::nullopt;
  return speed * t;
}

glm::vec2 approachDirection(const PartSight& part, glm::vec2 from) {
  const glm::vec3 c = part.centre();
  glm::vec2 out(c.x - part.vehicleCentre.x, c.z - part.vehicleCentre.z);
  if (glm::length(out) < kMiddle) out = from - glm::vec2(part.vehicleCentre.x, part.vehicleCentre.z);
  if (glm::length(out) < 1e-4f) out = glm::vec2(0.0f, -1.0f);
  return glm::normalize(out);
}

std::optional<glm::vec2> standingPoint(const PartSight& part, const JetModel& jet, glm::vec2 direction,
                                       float extra) {
  const glm::vec3 c = part.centre();
  const glm::vec3 half = 0.5f * (part.boundsMax - part.boundsMin);
  const glm::vec2 dir = glm::normalize(direction);
  // The face of the box that looks along dir.
  const float extent = std::abs(dir.x) * half.x + std::abs(dir.y) * half.z;
  const glm::vec2 face = glm::vec2(c.x, c.z) + dir * extent;
  const std::optional<float> jetDistance = jet.distanceToHeight(c.y);
  if (!jetDistance) return std::nullopt;
  const float fromFace = std::fmax(*jetDistance + jet.nozzleAhead + extra, kClosest);
  return face + dir * fromFace;
}
