// The peer of our particle step: the same motion and the same exact tests, with the solid colliders found
// through Bullet's dynamic AABB tree (btDbvt) instead of our grid. Bench only.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Particle.h"
#include "engine/physics/ParticleHit.h"

namespace bench_peer {

class DbvtSolids {
 public:
  // One leaf per solid collider, over the same grown bounds our grid files.
  explicit DbvtSolids(const engine::CollisionWorld& world) : world_(world) {
    const auto& bounds = world.solidSearchBounds();
    for (std::size_t k = 0; k < bounds.size(); ++k) {
      const btVector3 lo(bounds[k].min.x, bounds[k].min.y, bounds[k].min.z);
      const btVector3 hi(bounds[k].max.x, bounds[k].max.y, bounds[k].max.z);
      tree_.insert(btDbvtVolume::FromMM(lo, hi), reinterpret_cast<void*>(static_cast<uintptr_t>(k)));
    }
  }
  DbvtSolids(const DbvtSolids&) = delete;
  DbvtSolids& operator=(const DbvtSolids&) = delete;

  // Calls visit(k) for every solid (index into solidEntries) whose leaf overlaps the box.
  template <class F>
  void query(glm::vec3 lo, glm::vec3 hi, F&& visit) const {
    struct Collect : btDbvt::ICollide {
      F* visit;
      explicit Collect(F* v) : visit(v) {}
      void Process(const btDbvtNode* leaf) override {
        (*visit)(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(leaf->data)));
      }
    } collect(&visit);
    tree_.collideTV(tree_.m_root, btDbvtVolume::FromMM(btVector3(lo.x, lo.y, lo.z), btVector3(hi.x, hi.y, hi.z)),
                    collect);
  }

  // The first solid the segment enters, ties to the earlier entry, as CollisionWorld::firstSolidHit.
  std::optional<engine::SegmentHit> firstSolidHit(glm::vec3 a, glm::vec3 b) const {
    bool found = false;
    engine::SegmentHit best;
    const auto& entries = world_.entries();
    const auto& solid = world_.solidEntries();
    query(glm::min(a, b), glm::max(a, b), [&](uint32_t k) {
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

  // The particle step with this tree: the same arithmetic as the engine's, particle by particle.
  void advance(std::vector<engine::Particle>& particles, float dt, glm::vec3 gravity,
               std::vector<engine::ParticleHit>& hits) const {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles.size(); ++i) {
      engine::Particle p = particles[i];
      p.age += dt;
      if (p.age >= p.lifetime) continue;
      p.velocity += gravity * dt;
      const glm::vec3 next = p.position + p.velocity * dt;
      if (const auto hit = firstSolidHit(p.position, next)) {
        hits.push_back(engine::ParticleHit{hit->entry, p.position + (next - p.position) * hit->t});
        continue;
      }
      p.position = next;
      particles[kept++] = p;
    }
    particles.resize(kept);
  }

 private:
  const engine::CollisionWorld& world_;
  btDbvt tree_;
};

}  // namespace bench_peer
