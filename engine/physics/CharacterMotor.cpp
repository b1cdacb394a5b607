/*
 * Moves a character over the ground plane from a stick axis and turns it towards its heading. Each
 * step rotates the axis by the view yaw, lets resolve push the target position out of nearby
 * solids, clamps it to the walk bounds, and then derives the velocity from the distance really
 * covered. Height is never changed here.
 */
#include "engine/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionWorld.h"

namespace engine {
namespace {

constexpr int kPushPasses = 4;

// Yaw is 0 along +z and 90 along +x, matching a positive turn about the y axis.
float yawOf(glm::vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

// The same angle in (-180, 180].
float wrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

}  // namespace

// The corners may come in any order. The second component of each bounds world z.
void CharacterMotor::setWalkBounds(glm::vec2 min, glm::vec2 max) {
  walkMin_ = glm::min(min, max);
  walkMax_ = glm::max(min, max);
}

bool CharacterMotor::ownsCollider(const CollisionWorld& world, uint32_t entry) const {
  const Collider* c = world.entries()[entry].collider;
  if (!c) return false;
  // Climbs the parents so that colliders on child objects count as the character's own; otherwise
  // it would be pushed by its own body.
  for (const GameObject* o = &c->gameObject(); o; o = o->parent()) {
    if (o == &gameObject()) return true;
  }
  return false;
}

glm::vec3 CharacterMotor::resolve(glm::vec3 from, glm::vec3 to, const CollisionWorld& world) const {
  glm::vec3 p = to;
  // A push out of one collider can lead into another, so the surroundings are queried again from
  // the new position. The loop ends early once nothing pushes.
  for (int pass = 0; pass < kPushPasses; ++pass) {
    bool pushed = false;
    bool blocked = false;
    const Aabb body{glm::vec3(p.x - radius_, p.y + stepHeight_, p.z - radius_),
                    glm::vec3(p.x + radius_, p.y + height_, p.z + radius_)};
    world.forEachSolidNear(body, [&](uint32_t entry) {
      if (blocked || ownsCollider(world, entry)) return;
      const ColliderShape& shape = world.entries()[entry].shape;
      // Obstacles no higher than the step height are ignored: with a step of 0.3, a kerb 0.25
      // above the feet does not block.
      if (shape.bounds.max.y <= p.y + stepHeight_ || shape.bounds.min.y >= p.y + height_) return;
      // Probe the body's axis at the collider's height.
      auto probeAt = [&](glm::vec3 at) {
        return glm::vec3(at.x, std::clamp(shape.center.y, at.y + stepHeight_, at.y + height_), at.z);
      };
      const glm::vec3 probe = probeAt(p);
      if (shape.contains(probe)) {
        // Already inside before this move (spawned there, or the collider came to us): let it walk out.
        if (!shape.contains(probeAt(from))) blocked = true;
        return;
      }
      const glm::vec3 nearest = shape.closestPoint(probe);
      const glm::vec2 away(probe.x - nearest.x, probe.z - nearest.z);
      const float dist = glm::length(away);
      // A collider straight above or below the probe only touches vertically: not a wall.
      if (dist >= radius_ || dist < 1e-6f) return;
      // Pushes horizontally by the missing distance: with radius 0.4 and a wall 0.3 away, the body
      // moves 0.1.
      const glm::vec2 push = away * ((radius_ - dist) / dist);
      p.x += push.x;
      p.z += push.y;
      pushed = true;
    });
    if (blocked) return from;
    if (!pushed) break;
  }
  return p;
}

bool CharacterMotor::step(glm::vec2 axis, float dt, const CollisionWorld& world) {
  velocity_ = glm::vec3(0.0f);
  // Written as a negation so that a NaN dt is refused as well.
  if (!(dt > 0.0f)) return false;
  const float amount = glm::length(axis);
  if (!std::isfinite(amount) || amount < 1e-4f) return false;
  // Keeps diagonals from being faster, as (1, 1) has length 1.41, while a half-tilted stick still
  // gives half speed.
  if (amount > 1.0f) axis /= amount;

  const glm::quat view = glm::angleAxis(glm::radians(viewYaw_), glm::vec3(0, 1, 0));
  const glm::vec3 heading = view * glm::vec3(axis.x, 0.0f, axis.y);

  Transform& t = transform();
  const glm::vec3 from = t.position();
  glm::vec3 to = resolve(from, from + heading * speed_ * dt, world);
  if (walkMin_) {
    to.x = std::clamp(to.x, walkMin_->x, walkMax_->x);
    to.z = std::clamp(to.z, walkMin_->y, walkMax_->y);
  }
  t.setPosition(to);
  velocity_ = (to - from) / dt;

  // Face where the stick points, even when a wall stops the body.
  const float target = yawOf(heading);
  const glm::vec3 f = t.forward();
  // A forward vector pointing straight up or down has no yaw, so the target is used and no gradual
  // turn happens.
  const float current = (std::abs(f.x) + std::abs(f.z) > 1e-4f) ? yawOf(f) : target;
  // Wrapping picks the short way round: from 170 to -170 the difference of -340 becomes 20.
  const float turn = wrapDegrees(target - current);
  // A turn speed of zero or less means turning at once, since no wrapped turn exceeds 180.
  const float maxTurn = turnSpeed_ > 0.0f ? turnSpeed_ * dt : 360.0f;
  const float yaw = current + std::clamp(turn, -maxTurn, maxTurn);
  // Built from yaw alone, so any pitch or roll is dropped.
  t.setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
  return true;
}

}  // namespace engine
