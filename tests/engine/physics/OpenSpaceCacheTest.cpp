#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/CollisionWorld.h"
#include "engine/physics/ParticleStep.h"

namespace {

using engine::ColliderShape;
using engine::CollisionWorld;
using engine::Particle;
using engine::ParticleHit;

// Parked boxes behind and far ahead of a jet at the origin spraying along +x (enough of them for the grid
// search), so the jet stands in open space inside their bounds.
void parkBoxes(CollisionWorld& world) {
  for (int i = 0; i < 24; ++i) {
    const float x = i < 12 ? -10.0f : 30.0f + 2.0f * static_cast<float>(i % 6);
    const glm::vec3 at(x, 0.5f, -6.0f + 1.1f * static_cast<float>(i % 12));
    world.add(ColliderShape::box(at, glm::quat(1, 0, 0, 0), glm::vec3(0.6f)), false);
  }
  world.build();
}

std::vector<Particle> jet() {
  std::vector<Particle> out;
  for (int i = 0; i < 40; ++i) {
    Particle p;
    p.position = glm::vec3(0.2f * static_cast<float>(i % 8), 0.5f, 0.05f * static_cast<float>(i / 8));
    p.velocity = glm::vec3(12.0f, 0.0f, 0.0f);
    p.lifetime = 2.0f;
    out.push_back(p);
  }
  return out;
}

TEST(OpenSpaceCache, AFreshSolidInTheKeptOpenSpaceIsStillHit) {
  CollisionWorld world;
  parkBoxes(world);
  engine::OpenSpaceCache cache;
  std::vector<Particle> particles = jet();
  std::vector<ParticleHit> hits;
  const glm::vec3 gravity(0.0f);
  engine::advanceParticles(particles, 1.0f / 60.0f, gravity, world, hits, &cache);
  ASSERT_TRUE(cache.found) << "the jet should start in open space";
  ASSERT_TRUE(hits.empty());

  // A wall right in front of the nozzle, inside the open space found a step ago.
  world.add(ColliderShape::box(glm::vec3(2.0f, 0.5f, 0.0f), glm::quat(1, 0, 0, 0), glm::vec3(0.3f, 2.0f, 2.0f)), false);
  world.build();
  std::vector<Particle> cached = particles, fresh = particles;
  std::vector<ParticleHit> cachedHits, freshHits;
  for (int step = 0; step < 20; ++step) {
    engine::advanceParticles(cached, 1.0f / 60.0f, gravity, world, cachedHits, &cache);
    engine::advanceParticles(fresh, 1.0f / 60.0f, gravity, world, freshHits);
    // A newly emitted particle's first step, as a particle system takes it after the loop.
    Particle born;
    born.position = glm::vec3(1.5f, 0.5f, 0.0f);
    born.velocity = glm::vec3(12.0f, 0.0f, 0.0f);
    born.lifetime = 2.0f;
    Particle bornFresh = born;
    EXPECT_EQ(engine::advanceParticle(born, 1.0f / 60.0f, gravity, world, cachedHits, &cache),
              engine::advanceParticle(bornFresh, 1.0f / 60.0f, gravity, world, freshHits));
  }
  EXPECT_EQ(cached.size(), fresh.size());
  ASSERT_EQ(cachedHits.size(), freshHits.size());
  EXPECT_GE(cachedHits.size(), jet().size());
  for (std::size_t i = 0; i < cachedHits.size(); ++i) {
    EXPECT_EQ(cachedHits[i].entry, freshHits[i].entry) << i;
    EXPECT_EQ(cachedHits[i].point, freshHits[i].point) << i;
  }
}

}  // namespace
