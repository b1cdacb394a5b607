#pragma once

#include <cstdint>
#include <span>

#include <glm/glm.hpp>

namespace engine {

class CollisionWorld;
class ParticleSystem;

// Where one particle died on a solid collider during a physics step.
struct ParticleHit {
  // Index into CollisionWorld::entries().
  uint32_t entry = 0;
  // World-space point where the particle's path entered the collider.
  glm::vec3 point{0.0f};
};

// Hears every particle hit of every active system once per physics step, before the contact reports go
// out (dirt masks stamp their brushes here). Runs on the main thread inside the physics step.
class ParticleHitSink {
 public:
  virtual ~ParticleHitSink() = default;
  // `now` is the game time of the step; `hits` are valid for this call only.
  virtual void particleHits(const ParticleSystem& source, std::span<const ParticleHit> hits,
                            const CollisionWorld& world, double now) = 0;
};

}  // namespace engine
