#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/Particle.h"
#include "engine/physics/ParticleHit.h"

namespace engine {

class CollisionWorld;

// Moves live particles over dt seconds under gravity. A particle past its lifetime dies; one whose step
// enters a solid collider dies there and the hit (entry, point) is appended to hits (one per particle, in
// particle order). Survivors keep their order.
void advanceParticles(std::vector<Particle>& particles, float dt, glm::vec3 gravity, const CollisionWorld& world,
                      std::vector<ParticleHit>& hits);

// One particle's step, as above; false when it died.
bool advanceParticle(Particle& p, float dt, glm::vec3 gravity, const CollisionWorld& world,
                     std::vector<ParticleHit>& hits);

}  // namespace engine
