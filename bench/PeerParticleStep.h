// Our particle step with the solid colliders found through a peer's broadphase instead of our grid: the
// same motion and the same exact tests, so only the search differs. `Solids` offers
// query(lo, hi, visit), calling visit(k) for every solid k (index into solidEntries) whose box overlaps.
// Bench only.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Particle.h"
#include "engine/physics/ParticleHit.h"

namespace bench_peer {

// The first solid the segment enters, ties to the earlier entry, as CollisionWorld::firstSolidHit.
template <class Solids>
std::optional<engine::SegmentHit> firstSolidHitThrough(const Solids& solids, const engine::CollisionWorld& world,
                                                       glm::vec3 a, glm::vec3 b) {
  bool found = false;
  engine::SegmentHit best;
  const auto& entries = world.entries();
  const auto& solid = world.solidEntries();
  solids.query(glm::min(a, b), glm::max(a, b), [&](uint32_t k) {
    const uint32_t entry = solid[k];
    const std::optional<float> t = entries[entry].shape.segmentEntry(a, b);
    if (t && (!found || *t < best.t || (*t == best.t && entry < best.entry))) {
      found = true;
      best = engine::SegmentHit{entry, *t};
    }
  });
  if (!found) return std::nullopt;
  return best;
}

// The particle step through the peer: the same arithmetic as the engine's, particle by particle.
template <class Solids>
void advanceThrough(const Solids& solids, const engine::CollisionWorld& world, std::vector<engine::Particle>& particles,
                    float dt, glm::vec3 gravity, std::vector<engine::ParticleHit>& hits) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < particles.size(); ++i) {
    engine::Particle p = particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    const glm::vec3 next = p.position + p.velocity * dt;
    if (const auto hit = firstSolidHitThrough(solids, world, p.position, next)) {
      hits.push_back(engine::ParticleHit{hit->entry, p.position + (next - p.position) * hit->t});
      continue;
    }
    p.position = next;
    particles[kept++] = p;
  }
  particles.resize(kept);
}

}  // namespace bench_peer
