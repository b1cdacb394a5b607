/*
 * Answers whether a camera has room at a point and whether a sight line is free. refresh gathers
 * the physics world, the body and the obstacle shapes; roomAt and clearLine then test against that
 * state, physics last. Without a physics system, the body and obstacles alone decide.
 */
#include "engine/render/CameraSurroundings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/CameraObstacle.h"

namespace engine {
namespace {

// Solids a single sight line may step past when they are to be ignored.
constexpr int kMostIgnored = 16;

bool under(const GameObject* object, const GameObject* root) {
  for (; object; object = object->parent()) {
    if (object == root) return true;
  }
  return false;
}

}  // namespace

// Narrows the range t0..t1 along the segment to the circle, then to the height band; whatever is
// left lies inside. With radius 0.4 round the origin, a level line from x = -1 to x = 1 keeps
// 0.3..0.7.
bool segmentMeetsBody(const CameraBody& body, glm::vec3 a, glm::vec3 b) {
  const glm::vec2 d(b.x - a.x, b.z - a.z);
  const glm::vec2 m(a.x - body.feet.x, a.z - body.feet.z);
  // Where the segment is within the radius of the axis, seen from above.
  float t0 = 0.0f;
  float t1 = 1.0f;
  const float qa = glm::dot(d, d);
  const float qc = glm::dot(m, m) - body.radius * body.radius;
  // Seen from above the segment is a point, as when roomAt passes p twice; dividing by qa would
  // fail.
  if (qa < 1e-12f) {
    if (qc > 0.0f) return false;
  } else {
    const float qb = glm::dot(m, d);
    const float disc = qb * qb - qa * qc;
    if (disc < 0.0f) return false;
    const float root = std::sqrt(disc);
    t0 = std::max(t0, (-qb - root) / qa);
    t1 = std::min(t1, (-qb + root) / qa);
  }
  // ...and between the feet and the top.
  const float lo = body.feet.y;
  const float hi = body.feet.y + body.height;
  const float dy = b.y - a.y;
  if (std::abs(dy) < 1e-9f) {
    if (a.y < lo || a.y > hi) return false;
  } else {
    float s0 = (lo - a.y) / dy;
    float s1 = (hi - a.y) / dy;
    // A falling segment meets the top first.
    if (s0 > s1) std::swap(s0, s1);
    t0 = std::max(t0, s0);
    t1 = std::min(t1, s1);
  }
  return t0 <= t1;
}

void CameraSurroundings::refresh(Engine& engine, std::optional<CameraBody> body) {
  const auto* physics = engine.system<PhysicsSystem>();
  world_ = physics ? &physics->world() : nullptr;
  body_ = body;
  // The world and body are renewed on every call; the obstacle scan repeats only when the objects
  // version changes.
  if (scanned_ && obstaclesAt_ == engine.objectsVersion()) return;
  obstacles_.clear();
  for (CameraObstacle* o : engine.findObjectsOfType<CameraObstacle>()) {
    if (o->enabled()) obstacles_.push_back(o->worldShape());
  }
  obstaclesAt_ = engine.objectsVersion();
  scanned_ = true;
}

bool CameraSurroundings::roomAt(glm::vec3 p, float room) const {
  if (body_) {
    // Lowering the feet by room and adding twice that to the height grows both ends: height 1.9
    // with room 0.35 becomes 2.6.
    const CameraBody grown{body_->feet - glm::vec3(0.0f, room, 0.0f), body_->radius + room, body_->height + 2.0f * room};
    if (segmentMeetsBody(grown, p, p)) return false;
  }
  for (const ColliderShape& s : obstacles_) {
    if (glm::distance(s.closestPoint(p), p) < room) return false;
  }
  if (!world_) return true;
  bool free = true;
  world_->forEachSolidNear(Aabb::ofCenter(p, glm::vec3(room)), [&](uint32_t entry) {
    const ColliderShape& shape = world_->entries()[entry].shape;
    if (free && glm::distance(shape.closestPoint(p), p) < room) free = false;
  });
  return free;
}

bool CameraSurroundings::clearLine(glm::vec3 a, glm::vec3 b, const GameObject* ignore, bool body) const {
  if (body && body_ && segmentMeetsBody(*body_, a, b)) return false;
  for (const ColliderShape& s : obstacles_) {
    if (s.contains(a) || s.contains(b) || s.segmentEntry(a, b)) return false;
  }
  if (!world_) return true;
  if (!ignore) return !world_->blocksSegment(a, b);
  glm::vec3 from = a;
  // Each hit's t is a share of what remains: with 10 m left, a hit at 0.4 restarts the search 4.01
  // m on.
  for (int k = 0; k < kMostIgnored; ++k) {
    const auto hit = world_->firstSolidHit(from, b);
    if (!hit) return true;
    const Collider* c = world_->entries()[hit->entry].collider;
    // A solid without a collider cannot be matched to ignore, so it blocks.
    if (!c || !under(&c->gameObject(), ignore)) return false;
    // Step just past the ignored solid's surface and look on.
    from = from + (b - from) * std::min(1.0f, hit->t + 1e-3f);
    if (glm::distance(from, b) < 1e-3f) return true;
  }
  // Tries used up: the line counts as blocked.
  return false;
}

}  // namespace engine
