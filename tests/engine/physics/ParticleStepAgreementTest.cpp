#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <cstring>
#include <limits>
#include <random>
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

// Boxes (some turned) and balls along a row; `count` of them, so a few are checked all at once and many
// go through the grid. Heaped, they all crowd one spot: a short step there meets more of them than the
// step's own list of near solids holds.
void fill(CollisionWorld& world, int count, Broadphase mode, bool heaped) {
  world.setBroadphase(mode);
  for (int i = 0; i < count; ++i) {
    const glm::vec3 at = heaped ? glm::vec3(0.05f * static_cast<float>(i % 7), 0.6f + 0.03f * static_cast<float>(i % 5),
                                            0.04f * static_cast<float>(i % 9))
                                : glm::vec3(1.5f * static_cast<float>(i % 20), 0.6f, 4.0f * static_cast<float>(i / 20));
    if (i % 4 == 3) {
      world.add(ColliderShape::sphere(at, 0.4f), false);
    } else {
      const glm::quat turn = glm::angleAxis(glm::radians(i % 2 == 0 ? 0.0f : 20.0f * static_cast<float>(i % 5)),
                                            glm::vec3(0, 1, 0));
      world.add(ColliderShape::box(at, turn, glm::vec3(0.5f, 0.4f, 0.3f)), false);
    }
  }
  world.build();
}

// Steps whose bounds just touch a solid's box, or end on a face, edge or corner of an upright box, among
// steps in open air, ones about to die of age, and fast ones, in an order that puts deaths at the first and
// last places of the step's blocks of particles.
std::vector<Particle> spray(const CollisionWorld& world, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::vector<Particle> out;
  const std::size_t solids = world.solidEntries().size();
  for (int i = 0; i < 3000; ++i) {
    Particle p;
    p.lifetime = 2.0f;
    p.age = i % 97 == 0 ? 2.0f - 0.5f * kDt : 0.1f;
    const ColliderShape& shape = world.entries()[world.solidEntries()[static_cast<std::size_t>(i) % solids]].shape;
    const engine::Aabb& box = shape.bounds;
    glm::vec3 target;
    switch (i % 6) {
      case 0:  // a corner of the volume's bounds
        target = glm::vec3(i % 12 < 6 ? box.min.x : box.max.x, box.max.y, box.min.z);
        break;
      case 1:  // a point on the volume's surface (a face, an edge or a corner of an upright box)
        target = shape.closestPoint(shape.center + glm::vec3(unit(rng), unit(rng), unit(rng)) * 2.0f);
        break;
      case 2:  // open air high above
        target = glm::vec3(unit(rng) * 20.0f, 6.0f, unit(rng) * 10.0f);
        break;
      default:  // somewhere near the solid
        target = shape.center + glm::vec3(unit(rng), unit(rng), unit(rng)) * 0.8f;
    }
    const glm::vec3 dir = glm::normalize(glm::vec3(unit(rng), unit(rng) * 0.3f, unit(rng)) + glm::vec3(0.01f));
    const float speed = i % 50 == 0 ? 120.0f : 6.0f + 6.0f * (unit(rng) + 1.0f);
    p.velocity = dir * speed;
    // Placed so the step (gravity included) ends on the target.
    const glm::vec3 v = p.velocity + kGravity * kDt;
    p.position = target - v * kDt;
    out.push_back(p);
  }
  // A few particles gone to NaN (a bad velocity from a script), first, last or inside a block of 32 whose
  // others strike: the block must still look at every step.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (std::size_t i = 31; i < out.size(); i += 32 * 13) out[i].position.y = nan;
  for (std::size_t i = 32 * 5; i < out.size(); i += 32 * 17) out[i].velocity.x = nan;
  for (std::size_t i = 7; i < out.size(); i += 389) out[i].position.z = nan;
  // A block of its own whose first particle strikes (falling fast onto a solid), whose second has gone to
  // NaN and whose others fly high above everything: the NaN must not cost the block its first step's bounds.
  const Particle high{glm::vec3(0.0f, 40.0f, 0.0f), 0.1f, glm::vec3(1.0f, 0, 0), 2.0f};
  while (out.size() % 32 != 0) out.push_back(high);
  const glm::vec3 struck = world.entries()[world.solidEntries()[0]].shape.center;
  out.push_back(Particle{struck + glm::vec3(0.0f, 5.0f, 0.0f), 0.1f, glm::vec3(0.0f, -5.0f / kDt, 0.0f), 2.0f});
  out.push_back(Particle{glm::vec3(1.0f, nan, 1.0f), 0.1f, glm::vec3(1.0f, 0, 0), 2.0f});
  for (int i = 0; i < 30; ++i) {
    out.push_back(Particle{glm::vec3(0.3f * static_cast<float>(i), 40.0f, 0.0f), 0.1f, glm::vec3(1.0f, 0, 0), 2.0f});
  }
  // A run of particles all past their lifetime: a whole block dies at once.
  for (int i = 0; i < 70; ++i) {
    Particle p;
    p.position = glm::vec3(0.1f * static_cast<float>(i), 3.0f, -5.0f);
    p.age = 3.0f;
    out.push_back(p);
  }
  // Last, a jet between two rows of solids, the newest particle in open space: its steps there are told
  // apart by the open space around it. Every fourth one leaves that space down into the row beside it.
  for (int i = 0; i < 300; ++i) {
    Particle p;
    p.position = glm::vec3(2.0f + 0.02f * static_cast<float>(300 - i), 0.6f + 0.1f * unit(rng), 2.0f + 0.2f * unit(rng));
    p.velocity = glm::vec3(12.0f, 0.5f * unit(rng), 30.0f * unit(rng));
    if (i % 4 == 1) {
      p.position.z = 0.9f;
      p.velocity = glm::vec3(0.0f, 0.0f, -40.0f);
    }
    p.lifetime = 2.0f;
    out.push_back(p);
  }
  return out;
}

struct Case {
  const char* label;
  int solids;
  Broadphase mode;
  bool heaped;
};

}  // namespace

// The step of all particles at once (blocks, whole-block tests, open space, near lists) against each
// particle stepped alone through the all-pairs search of the same solids: the same survivors, to the bit,
// and the same hits in order.
TEST(ParticleStepAgreement, AllAtOnceMatchesOneByOne) {
  const Case cases[] = {{"a few solids", 10, Broadphase::Grid, false},
                        {"many solids", 200, Broadphase::Grid, false},
                        {"a heap of solids", 40, Broadphase::Grid, true},
                        {"the naive search", 30, Broadphase::Naive, false}};
  for (const Case& c : cases) {
    CollisionWorld world;
    fill(world, c.solids, c.mode, c.heaped);
    CollisionWorld reference;
    fill(reference, c.solids, Broadphase::Naive, c.heaped);
    for (unsigned seed : {3u, 4u}) {
      const std::vector<Particle> start = spray(world, seed);
      std::vector<Particle> together = start;
      std::vector<ParticleHit> togetherHits;
      engine::advanceParticles(together, kDt, kGravity, world, togetherHits);

      std::vector<Particle> alone;
      std::vector<ParticleHit> aloneHits;
      for (Particle p : start) {
        if (engine::advanceParticle(p, kDt, kGravity, reference, aloneHits)) alone.push_back(p);
      }
      // The spray must strike plenty, and keep plenty in flight.
      ASSERT_GT(aloneHits.size(), 200u) << c.label;
      ASSERT_GT(alone.size(), 1000u) << c.label;
      ASSERT_EQ(together.size(), alone.size()) << c.label << " seed " << seed;
      // To the bit, so the NaN ones compare too.
      for (std::size_t i = 0; i < alone.size(); ++i) {
        ASSERT_EQ(std::memcmp(&together[i], &alone[i], sizeof(Particle)), 0) << c.label << " " << i;
      }
      ASSERT_EQ(togetherHits.size(), aloneHits.size()) << c.label << " seed " << seed;
      for (std::size_t i = 0; i < aloneHits.size(); ++i) {
        ASSERT_EQ(togetherHits[i].entry, aloneHits[i].entry) << c.label << " " << i;
        ASSERT_EQ(togetherHits[i].point, aloneHits[i].point) << c.label << " " << i;
      }
    }
  }
}
