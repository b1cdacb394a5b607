/*
 * Each call takes one source's hits from a physics step, and sources without an enabled brush are
 * ignored. A sample of the hits becomes splash records. All hits are then sorted into runs by the
 * collider entry they struck, so each entry costs one mask lookup, one matrix inverse and one
 * stroke. The work vectors are members refilled on every call, which reuses their storage but
 * means calls on one stamper must not overlap.
 */
#include "engine/dirt/DirtStamper.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/dirt/DirtBrush.h"
#include "engine/dirt/DirtMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// A front end shows a few splashes a step; a jet of thousands would only draw the same spray denser.
constexpr std::size_t kSplashesPerStep = 6;

// A sphere's normal points from its centre to the hit, or straight up when the two coincide. Other
// shapes are treated as boxes: the axis where the point lies furthest out relative to its half
// extent wins, so 0.9 along a half extent of 1 beats 1.5 along one of 2.
glm::vec3 outwardNormal(const ColliderShape& shape, glm::vec3 point) {
  const glm::vec3 d = point - shape.center;
  if (shape.kind == ColliderShape::Kind::Sphere) {
    const float len = glm::length(d);
    return len > 1e-6f ? d / len : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  int best = 0;
  float reach = -1.0f;
  float side = 1.0f;
  for (int a = 0; a < 3; ++a) {
    const float along = glm::dot(d, shape.axes[a]);
    const float r = std::abs(along) / std::max(shape.halfExtents[a], 1e-6f);
    if (r > reach) reach = r, best = a, side = along < 0.0f ? -1.0f : 1.0f;
  }
  return shape.axes[best] * side;
}

}  // namespace

void DirtStamper::particleHits(const ParticleSystem& source, std::span<const ParticleHit> hits,
                               const CollisionWorld& world, double now) {
  const auto* brush = source.gameObject().getComponent<DirtBrush>();
  if (!brush || !brush->enabled() || hits.empty()) return;
  const auto& entries = world.entries();

  // Integer division makes the sample approximate: 20 hits give a step of 3 and 7 splashes, 11
  // hits a step of 1 and 11 splashes.
  const std::size_t step = std::max<std::size_t>(1, hits.size() / kSplashesPerStep);
  for (std::size_t k = 0; k < hits.size(); k += step) {
    const ParticleHit& h = hits[k];
    if (h.entry < entries.size()) {
      splashes_.push_back(Splash{h.point, outwardNormal(entries[h.entry].shape, h.point), now, nextSequence_++});
    }
  }
  // The oldest beyond the kept number go at once: one shift a step, not one a splash.
  if (splashes_.size() > kKeptSplashes) {
    splashes_.erase(splashes_.begin(), splashes_.end() - static_cast<std::ptrdiff_t>(kKeptSplashes));
  }

  // Counts are kept one slot late so the running sum turns slot e into the start of entry e's run:
  // 2, 0 and 3 hits give 0, 2, 2, 5.
  firstOfEntry_.assign(entries.size() + 1, 0);
  for (const ParticleHit& h : hits) {
    if (h.entry < entries.size()) ++firstOfEntry_[h.entry + 1];
  }
  for (std::size_t e = 1; e < firstOfEntry_.size(); ++e) firstOfEntry_[e] += firstOfEntry_[e - 1];
  grouped_.resize(firstOfEntry_.back());
  // Write cursors are a copy, because the run starts are read again below.
  groupEntry_.assign(firstOfEntry_.begin(), firstOfEntry_.end() - 1);
  for (const ParticleHit& h : hits) {
    if (h.entry < entries.size()) grouped_[groupEntry_[h.entry]++] = h.point;
  }

  for (std::size_t e = 0; e < entries.size(); ++e) {
    const uint32_t begin = firstOfEntry_[e], end = firstOfEntry_[e + 1];
    if (begin == end || !entries[e].collider) continue;
    auto* mask = entries[e].collider->gameObject().getComponent<DirtMask>();
    if (!mask || !mask->enabled()) continue;
    const glm::mat4 toWorld = mask->transform().localToWorld();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    // The mask works in local units, so the radius is divided by the mean axis scale: at scale 2,
    // a radius of 0.5 becomes 0.25.
    const float scale =
        (glm::length(glm::vec3(toWorld[0])) + glm::length(glm::vec3(toWorld[1])) + glm::length(glm::vec3(toWorld[2]))) /
        3.0f;
    local_.resize(end - begin);
    for (uint32_t k = begin; k < end; ++k) local_[k - begin] = glm::vec3(toLocal * glm::vec4(grouped_[k], 1.0f));
    DirtMask::Stroke stroke;
    stroke.radius = brush->radius / std::max(scale, 1e-6f);
    stroke.strength = brush->strength;
    stroke.now = now;
    stroke.drySeconds = brush->drySeconds;
    mask->stamp(local_, stroke);
  }
}

DirtStamper& installDirtStamping(Engine& engine) {
  if (DirtStamper* existing = engine.system<DirtStamper>()) return *existing;
  DirtStamper& stamper = engine.addSystem(std::make_unique<DirtStamper>());
  installPhysics(engine).setHitSink(&stamper);
  return stamper;
}

}  // namespace engine
