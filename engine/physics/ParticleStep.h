#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Aabb.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Particle.h"
#include "engine/physics/ParticleHit.h"

namespace engine {

// What a particle system keeps from one step to the next: the open space found around its newest particle
// (near the nozzle), used again while the solids stay as they were and the newest particle is still in it.
struct OpenSpaceCache {
  uint64_t solidsVersion = 0;
  bool found = false;
  // A step no longer than reach along each axis and starting in the box hits no solid.
  Aabb box;
  float reach = 0.0f;

  // The solids a jet's steps may meet, on the grid: every solid whose search bounds meet `region` (the
  // bounds of a step's steps, grown), when they are few. A step inside the region meets no other, so it is
  // checked against their boxes all at once instead of finding its cell.
  struct JetSolids {
    uint64_t solidsVersion = 0;
    // The region was looked at for these solids; found when few enough solids meet it.
    bool looked = false;
    bool found = false;
    Aabb region;
    // Indices into CollisionWorld::solidEntries, and their search bounds in the same order.
    std::vector<uint32_t> solids;
    FewBoxes boxes;
  };
  // Made at the first step with particles on the grid.
  std::unique_ptr<JetSolids> jet;
};

// Moves live particles over dt seconds under gravity. A particle past its lifetime dies; one whose step
// enters a solid collider dies there and the hit (entry, point) is appended to hits (one per particle, in
// particle order). Survivors keep their order. The cache, when given, spares looking for open space again.
void advanceParticles(std::vector<Particle>& particles, float dt, glm::vec3 gravity, const CollisionWorld& world,
                      std::vector<ParticleHit>& hits, OpenSpaceCache* cache = nullptr);

// One particle's step, as above; false when it died. A short step from the cache's open space (as the last
// step of advanceParticles left it) needs no search.
bool advanceParticle(Particle& p, float dt, glm::vec3 gravity, const CollisionWorld& world,
                     std::vector<ParticleHit>& hits, const OpenSpaceCache* open = nullptr);

}  // namespace engine
