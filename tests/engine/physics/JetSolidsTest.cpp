#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/physics/CollisionWorld.h"
#include "engine/physics/ParticleStep.h"

namespace {

using engine::Broadphase;
using engine::ColliderShape;
using engine::CollisionWorld;
using engine::Particle;
using engine::ParticleHit;

constexpr float kDt = 1.0f / 60.0f;
const glm::vec3 kGravity(0.0f, -9.81f, 0.0f);

// Rows of parked boxes and balls (enough for the grid), some turned; the nozzle stands in the open between
// two rows.
void park(CollisionWorld& world, Broadphase mode) {
  world.setBroadphase(mode);
  for (int i = 0; i < 60; ++i) {
    const glm::vec3 at(2.5f * static_cast<float>(i % 10), 0.6f, i < 30 ? -3.0f - 3.0f * static_cast<float>(i / 10 % 3)
                                                                        : 3.0f + 3.0f * static_cast<float>(i / 10 % 3));
    if (i % 5 == 4) {
      world.add(ColliderShape::sphere(at, 0.5f), false);
    } else {
      const glm::quat turn = glm::angleAxis(glm::radians(15.0f * static_cast<float>(i % 3)), glm::vec3(0, 1, 0));
      world.add(ColliderShape::box(at, turn, glm::vec3(0.9f, 0.5f, 0.7f)), false);
    }
  }
  world.build();
}

// A jet at the nozzle whose aim swings from one row to the other and back, so the region of the solids
// near it keeps moving. For a few steps the
// nozzle stands far away instead, right in front of a box: those first steps start outside the region
// kept from the step before and strike at once.
void emit(std::vector<Particle>& particles, int step) {
  const bool away = step >= 60 && step < 64;
  const float swing = std::sin(0.15f * static_cast<float>(step)) * 1.3f;
  for (int k = 0; k < 40; ++k) {
    Particle p;
    p.lifetime = 1.5f;
    if (away) {
      p.position = glm::vec3(0.02f * static_cast<float>(k % 5), 0.8f, -2.2f);
      p.velocity = glm::vec3(0.5f, 0.3f, -13.0f);
    } else {
      p.position = glm::vec3(11.0f, 1.0f, 0.0f);
      const float spread = 0.04f * static_cast<float>(k % 9) - 0.16f;
      p.velocity = 13.0f * glm::normalize(glm::vec3(std::cos(swing + spread), 0.15f, std::sin(swing + spread)));
    }
    particles.push_back(p);
  }
}

}  // namespace

// A jet stepped with the kept cache (the solids near it found once and kept while they hold) against each
// particle stepped alone through the all-pairs search: the same survivors to the bit and the same hits in
// order, while the jet swings, moves away from the kept region and a solid is added inside it.
TEST(JetSolids, KeptSolidsNearTheJetMissNoHit) {
  CollisionWorld world, reference;
  park(world, Broadphase::Grid);
  park(reference, Broadphase::Naive);
  engine::OpenSpaceCache cache;
  std::vector<Particle> together, alone;
  std::vector<ParticleHit> togetherHits, aloneHits;
  int keptSteps = 0;
  for (int step = 0; step < 90; ++step) {
    if (step == 45) {
      // A thin wall across the jet, right ahead of a particle in flight, inside the region whose solids were
      // looked up before it stood there: struck this very step.
      const Particle* ahead = nullptr;
      for (const Particle& p : alone) {
        const bool between = std::abs(p.position.z) < 2.0f && p.velocity.x > 8.0f;
        if (between && (!ahead || p.position.x > ahead->position.x)) ahead = &p;
      }
      ASSERT_NE(ahead, nullptr);
      const glm::vec3 at = ahead->position + 0.5f * kDt * ahead->velocity;
      for (CollisionWorld* w : {&world, &reference}) {
        w->add(ColliderShape::box(at, glm::quat(1, 0, 0, 0), glm::vec3(0.05f, 0.6f, 0.6f)), false);
        w->build();
      }
    }
    keptSteps += cache.jet && cache.jet->found && cache.jet->solidsVersion == world.solidsVersion() ? 1 : 0;
    engine::advanceParticles(together, kDt, kGravity, world, togetherHits, &cache);
    std::vector<Particle> next;
    for (Particle p : alone) {
      if (engine::advanceParticle(p, kDt, kGravity, reference, aloneHits)) next.push_back(p);
    }
    alone = next;
    ASSERT_EQ(together.size(), alone.size()) << "step " << step;
    for (std::size_t i = 0; i < alone.size(); ++i) {
      ASSERT_EQ(std::memcmp(&together[i], &alone[i], sizeof(Particle)), 0) << "step " << step << " particle " << i;
    }
    ASSERT_EQ(togetherHits.size(), aloneHits.size()) << "step " << step;
    emit(together, step);
    emit(alone, step);
  }
  for (std::size_t i = 0; i < aloneHits.size(); ++i) {
    ASSERT_EQ(togetherHits[i].entry, aloneHits[i].entry) << i;
    ASSERT_EQ(togetherHits[i].point, aloneHits[i].point) << i;
  }
  // Both rows and the added box are struck, and most steps went through the kept solids.
  EXPECT_GT(aloneHits.size(), 1000u);
  EXPECT_GT(keptSteps, 60);
}
