#pragma once

#include <optional>

#include <glm/glm.hpp>

// The water jet as a player learns it: it leaves the nozzle level at `speed`, falls under `gravity` and
// lives `lifetime` seconds, so how far away the player stands decides how high it lands.
struct JetModel {
  // Height of the nozzle above the ground, metres.
  float nozzleHeight = 1.5f;
  // How far ahead of the player's centre the nozzle sits, metres.
  float nozzleAhead = 0.7f;
  float speed = 6.7f;
  // Downward acceleration, m/s^2 (positive).
  float gravity = 6.0f;
  float lifetime = 0.9f;

  // Longest horizontal reach of a particle.
  float reach() const { return speed * lifetime; }
  // Horizontal distance from the nozzle at which the jet has fallen to `height`; nullopt when the jet
  // cannot come down that far within its lifetime. A height at or above the nozzle gives 0.
  std::optional<float> distanceToHeight(float height) const;
};

// A dirty part as seen from outside: its box in world space (axis-aligned bounds), the box's own axes
// and half sizes when it is turned with its vehicle, and the vehicle's middle.
struct PartSight {
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
  glm::vec3 vehicleCentre{0.0f};
  // The part's box: unit axes as columns and the half size along each. Without them the bounds stand in.
  std::optional<glm::mat3> axes;
  glm::vec3 halfExtents{0.0f};

  glm::vec3 centre() const { return 0.5f * (boundsMin + boundsMax); }
  // How far the part's surface lies from its centre along the ground direction dir (unit length).
  float extentAlong(glm::vec2 dir) const;
};

// The way to walk up to a part: from its vehicle's middle out through the part, or, for a part in the
// middle (roof, hood), from the middle towards `from`; turned onto the normal of the box face it meets, so
// the jet strikes the face square on. Unit length, in the ground plane (x, z).
glm::vec2 approachDirection(const PartSight& part, glm::vec2 from);

// Where the player stands (ground x, z) to hit the part's face towards `direction` at the part's middle
// height, `extra` metres farther out than the jet alone would ask; nullopt when the jet cannot reach it.
std::optional<glm::vec2> standingPoint(const PartSight& part, const JetModel& jet, glm::vec2 direction,
                                       float extra = 0.0f);
