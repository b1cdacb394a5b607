/*
 * Compares the grid broadphase with the naive one, which serves as the reference, and demands
 * identical results. The first suite runs the same random yard twice through the whole engine,
 * once per mode, and compares contact reports and final particle positions. The second puts the
 * same random shapes into two bare collision worlds and compares segment hits and trigger pairs.
 * Fixed seeds make the inputs repeat, and minimum counts make sure that the agreement is not one
 * between empty results.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsProbe.h"
#include "tests/support/SceneTest.h"

using engine::Broadphase;
using engine::GameObject;
using engine::Scene;

namespace {

// A yard of random parts (turned boxes and balls, some of them triggers, a few huge), `side` metres
// across, sprayed by three jets with gravity and a wide cone.
void buildRandomYard(Scene& s, unsigned seed, int parts, float side) {
  // One generator feeds all the draws, so the same seed gives the same yard in both runs. The
  // order in which the arguments of a single call are drawn is left to the compiler, so another
  // compiler may build a different yard, but one binary repeats its own.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> across(-side / 2.0f, side / 2.0f);
  std::uniform_real_distribution<float> height(0.0f, 3.0f);
  std::uniform_real_distribution<float> size(0.2f, 2.5f);
  std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
  std::uniform_int_distribution<int> kind(0, 9);
  for (int i = 0; i < parts; ++i) {
    GameObject& o = s.createObject("Part" + std::to_string(i));
    o.transform().setPosition(glm::vec3(across(rng), height(rng), across(rng)));
    o.transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(angle(rng), angle(rng), angle(rng)))));
    // Ten equally likely values: 0 to 5 give a box, 6 and 7 a ball, 8 a trigger cube, and 9 a slab
    // 0.3 m thick and 1.2 to 15 m along its other sides.
    const int k = kind(rng);
    if (k < 6) {
      o.addComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(size(rng), size(rng), size(rng)));
    } else if (k < 8) {
      o.addComponent<engine::SphereCollider>(glm::vec3(0), size(rng) * 0.5f);
    } else if (k < 9) {
      o.addComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(size(rng))).setTrigger(true);
    } else {
      o.addComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(size(rng) * 6.0f, 0.3f, size(rng) * 6.0f));
    }
    o.addComponent<PhysicsProbe>();
  }
  for (int j = 0; j < 3; ++j) {
    GameObject& jet = s.createObject("Jet" + std::to_string(j));
    jet.setTag("MAT");
    jet.transform().setPosition(glm::vec3(across(rng), 1.5f, across(rng)));
    jet.transform().setLocalYaw(angle(rng));
    engine::ParticleSettings settings;
    settings.emissionRate = 900.0f;
    settings.spread = 25.0f;
    settings.startSpeed = 14.0f;
    settings.lifetime = 1.5f;
    settings.maxParticles = 3000;
    // Seeds 11, 12 and 13: fixed, so that the spray repeats in the second run, yet different for
    // each jet.
    settings.seed = 11u + static_cast<unsigned>(j);
    jet.addComponent<engine::ParticleSystem>(settings);
  }
}

struct Outcome {
  std::vector<std::string> reports;  // "frame part <- jet", in delivery order
  std::vector<glm::vec3> positions;  // every live particle at the end, jet by jet
};

// Many parts (the grid's cells), and few (every part's box checked at once).
struct YardSize {
  int parts;
  float side;
  // Exclusive lower bound that shows the setup is busy enough for a comparison to mean something.
  // It counts contact reports in the yard test and solid hits in the collision world test.
  std::size_t minReports;
};

class BroadphaseAgreement : public testing_support::SceneTest, public testing::WithParamInterface<YardSize> {
 protected:
  BroadphaseAgreement() { physics = &engine::installPhysics(engine()); }

  Outcome run(Broadphase mode) {
    // Set before the scene opens, so that the yard is stepped in this mode from its first frame.
    physics->setBroadphase(mode);
    std::vector<PhysicsProbe*> probes;
    std::vector<engine::ParticleSystem*> jets;
    open([&](Scene& s) {
      buildRandomYard(s, 20240611u, GetParam().parts, GetParam().side);
      for (GameObject* o : s.objects()) {
        if (auto* p = o->getComponent<PhysicsProbe>()) probes.push_back(p);
        if (auto* j = o->getComponent<engine::ParticleSystem>()) jets.push_back(j);
      }
    });
    // Both runs of a test share one engine, so its frame count may go on from one to the next.
    // Reports keep the distance from this frame, which makes them comparable.
    const uint64_t first = engine().frameCount();
    step(90);
    Outcome out;
    // Reports are grouped by part, in the order of the scene's objects, and within a part they
    // keep the order in which its probe recorded them.
    for (PhysicsProbe* p : probes) {
      for (const PhysicsProbe::Report& r : p->contacts) {
        out.reports.push_back(std::to_string(r.frame - first) + " " + p->name() + " <- " + r.from);
      }
    }
    for (engine::ParticleSystem* j : jets) {
      for (const engine::Particle& p : j->particles()) out.positions.push_back(p.position);
    }
    return out;
  }

  engine::PhysicsSystem* physics = nullptr;
};

}  // namespace

TEST_P(BroadphaseAgreement, GridAndNaiveStepsGiveTheSameRun) {
  const Outcome grid = run(Broadphase::Grid);
  const Outcome naive = run(Broadphase::Naive);
  // The scene must exercise the search: plenty of parts struck.
  ASSERT_GT(grid.reports.size(), GetParam().minReports);
  EXPECT_EQ(grid.reports, naive.reports);
  ASSERT_EQ(grid.positions.size(), naive.positions.size());
  // Positions are compared exactly, without a tolerance: a particle that met a different collider,
  // or met it at a slightly different point, has to show up.
  for (std::size_t i = 0; i < grid.positions.size(); ++i) ASSERT_EQ(grid.positions[i], naive.positions[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(YardSizes, BroadphaseAgreement,
                         testing::Values(YardSize{160, 30.0f, 200}, YardSize{10, 8.0f, 20}));

// The same comparison one level down, on the collision world itself, without an engine, particles
// or passing time.
class CollisionWorldAgreement : public testing::TestWithParam<YardSize> {};

TEST_P(CollisionWorldAgreement, GridAndNaiveFindTheSameFirstHitAndTriggerPairs) {
  std::mt19937 rng(7);
  const float half = GetParam().side / 2.0f;
  std::uniform_real_distribution<float> across(-half, half);
  std::uniform_real_distribution<float> size(0.05f, 4.0f);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_int_distribution<int> kind(0, 5);
  engine::CollisionWorld grid;
  engine::CollisionWorld naive;
  grid.setBroadphase(Broadphase::Grid);
  naive.setBroadphase(Broadphase::Naive);
  for (int i = 0; i < GetParam().parts; ++i) {
    // Heights span a fifth of the width: with a side of 40 m, x and z run from -20 to 20 but y
    // only from -4 to 4, which packs the shapes closely enough for plenty of hits.
    const glm::vec3 at(across(rng), across(rng) * 0.2f, across(rng));
    // Four draws from -1 to 1 make an arbitrary turn once normalised. The added 0.01 gives an
    // all-zero draw a length, as a quaternion of length zero cannot be normalised.
    const glm::quat turn =
        glm::normalize(glm::quat(unit(rng), unit(rng), unit(rng), unit(rng)) + glm::quat(0.01f, 0, 0, 0));
    // Kinds 0 to 2 are boxes and 3 to 5 balls. Kind 5 alone is a trigger, so about one shape in
    // six is a trigger ball and no box is a trigger.
    const int k = kind(rng);
    const engine::ColliderShape shape =
        k < 3 ? engine::ColliderShape::box(at, turn, glm::vec3(size(rng), size(rng), size(rng)))
              : engine::ColliderShape::sphere(at, size(rng));
    const bool trigger = k == 5;
    // Both worlds take the same shapes in the same order, because hits and pairs are compared by
    // entry further down.
    grid.add(shape, trigger);
    naive.add(shape, trigger);
  }
  grid.build();
  naive.build();

  int hits = 0;
  for (int i = 0; i < 20000; ++i) {
    const glm::vec3 a(across(rng), across(rng) * 0.2f, across(rng));
    // Mostly short steps like a particle's, some long ones that cross many cells.
    const float reach = (i % 10 == 0) ? 30.0f : 0.5f;
    // The reach applies to each axis, so a short step is at most about 0.87 m long and a long one
    // about 52 m.
    const glm::vec3 b = a + glm::vec3(unit(rng), unit(rng), unit(rng)) * reach;
    const auto g = grid.firstSolidHit(a, b);
    const auto n = naive.firstSolidHit(a, b);
    ASSERT_EQ(g.has_value(), n.has_value()) << i;
    ASSERT_EQ(grid.blocksSegment(a, b), g.has_value()) << i;
    ASSERT_EQ(naive.blocksSegment(a, b), n.has_value()) << i;
    // Both worlds agreed on whether there is a hit, so past this line n holds a value as well.
    if (!g) continue;
    ++hits;
    // Where two colliders are entered at the same fraction, both searches must also settle on the
    // same one.
    ASSERT_EQ(g->entry, n->entry) << i;
    ASSERT_EQ(g->t, n->t) << i;
  }
  EXPECT_GT(hits, static_cast<int>(GetParam().minReports));
  const auto pairs = grid.triggerOverlaps();
  // Two empty results would agree as well and prove nothing.
  EXPECT_FALSE(pairs.empty());
  EXPECT_EQ(pairs, naive.triggerOverlaps());
}

INSTANTIATE_TEST_SUITE_P(WorldSizes, CollisionWorldAgreement,
                         testing::Values(YardSize{300, 40.0f, 1000}, YardSize{12, 10.0f, 500}));
