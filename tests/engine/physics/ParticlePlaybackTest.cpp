/*
 * Checks the playback side of a particle system: its clock, whether it is playing, and the birth,
 * flight and expiry of its particles. Each test opens a scene with a jet, advances it by frames of
 * 1/60 s and reads the state straight from the component. Expected values follow from the
 * settings, so frame counts, durations and lifetimes have to be changed together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsProbe.h"
#include "tests/support/SceneTest.h"

using engine::GameObject;
using engine::ParticleSettings;
using engine::ParticleSystem;
using engine::Scene;

namespace {

class ParticlePlayback : public testing_support::SceneTest {
 protected:
  ParticlePlayback() { engine::installPhysics(engine()); }

  // Opens a new scene holding just the jet. The active flag is set before the component is added,
  // so an inactive jet's system never sees an active object during setup. The scene owns the
  // returned component.
  ParticleSystem& openWithJet(ParticleSettings settings, bool active = true) {
    ParticleSystem* jet = nullptr;
    open([&](Scene& s) {
      GameObject& o = s.createObject("Jet");
      o.setTag("MAT");
      o.transform().setPosition(glm::vec3(0, 1, 0));
      o.setActive(active);
      jet = &o.addComponent<ParticleSystem>(settings);
    });
    return *jet;
  }
};

// Compares exactly and in order, without tolerance, because frozen particles must not change by
// even a rounding step. The size check comes first so that b is not read past its end.
bool sameParticles(const std::vector<engine::Particle>& a, const std::vector<engine::Particle>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].position != b[i].position || a[i].velocity != b[i].velocity || a[i].age != b[i].age) return false;
  }
  return true;
}

}  // namespace

TEST_F(ParticlePlayback, TimeScaleZeroFreezesEverything) {
  ParticleSystem* jet = nullptr;
  PhysicsProbe* car = nullptr;
  open([&](Scene& s) {
    GameObject& o = s.createObject("Jet");
    o.setTag("MAT");
    o.transform().setPosition(glm::vec3(0, 1, 0));
    jet = &o.addComponent<ParticleSystem>();
    GameObject& part = s.createObject("Car");
    part.transform().setPosition(glm::vec3(0, 1, 4));
    part.addComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(3, 3, 0.5f));
    car = &part.addComponent<PhysicsProbe>();
  });
  step(40);
  ASSERT_FALSE(car->contacts.empty());
  // A copy, not a reference: the live list goes on changing and would compare equal to itself.
  const std::vector<engine::Particle> before = jet->particles();
  const float playback = jet->time();
  const std::size_t heard = car->contacts.size();

  engine().time().setTimeScale(0.0f);
  // Frames still run while time stands still, so a report sent per frame and not per elapsed time
  // would be caught here.
  step(30);
  EXPECT_TRUE(sameParticles(jet->particles(), before));
  EXPECT_EQ(jet->time(), playback);
  EXPECT_EQ(car->contacts.size(), heard);
  EXPECT_TRUE(jet->isPlaying());

  engine().time().setTimeScale(1.0f);
  step(1);
  EXPECT_FALSE(sameParticles(jet->particles(), before));
  EXPECT_GT(jet->time(), playback);
}

TEST_F(ParticlePlayback, PlaybackTimeWrapsWhenLoopingAndStopsOtherwise) {
  struct Case {
    bool looping;
    // How often the clock may fall back in 100 frames. That is 1.67 s, so a 0.5 s loop wraps at
    // 0.5, 1.0 and 1.5 s: three times.
    int expectedDrops;
  };
  for (const Case c : {Case{true, 3}, Case{false, 0}}) {
    SCOPED_TRACE(c.looping ? "looping" : "one shot");
    ParticleSettings settings;
    settings.looping = c.looping;
    settings.duration = 0.5f;
    settings.lifetime = 0.4f;
    ParticleSystem& jet = openWithJet(settings);

    int drops = 0;
    float previous = 0.0f;
    for (int frame = 1; frame <= 100; ++frame) {
      step();
      const float t = jet.time();
      ASSERT_GE(t, 0.0f);
      ASSERT_LE(t, 0.5f);
      // A fall in the clock is taken as a wrap. A one-shot clock holds at its duration and so
      // never gets here.
      if (t < previous) {
        // For example, 31 frames are 0.5167 s, so the looping clock should read about 0.0167.
        ++drops;
        // A wrap keeps the overshoot: the clock never loses the time of the frame it wrapped in.
        EXPECT_NEAR(t, std::fmod(static_cast<float>(frame) / 60.0f, 0.5f), 2e-3f) << "frame " << frame;
      } else if (jet.isPlaying()) {
        // Checked only while playing, because the step in which a one-shot ends may be cut short
        // at the duration.
        EXPECT_NEAR(t - previous, 1.0f / 60.0f, 1e-4f) << "frame " << frame;
      }
      previous = t;
    }
    EXPECT_EQ(drops, c.expectedDrops);
    EXPECT_EQ(jet.isPlaying(), c.looping);
    if (!c.looping) {
      EXPECT_FLOAT_EQ(jet.time(), 0.5f);
      // Emission ended at 0.5 s and every particle lived 0.4 s.
      EXPECT_EQ(jet.particleCount(), 0u);
    } else {
      EXPECT_GT(jet.particleCount(), 0u);
    }
  }
}

TEST_F(ParticlePlayback, ActivationPlaysAndDeactivationClears) {
  ParticleSystem& jet = openWithJet(ParticleSettings{}, false);
  step(5);
  EXPECT_FALSE(jet.isPlaying());
  EXPECT_EQ(jet.particleCount(), 0u);

  jet.gameObject().setActive(true);
  step(10);
  EXPECT_TRUE(jet.isPlaying());
  // The clock counts from activation: the five frames stepped while inactive are not in it.
  EXPECT_NEAR(jet.time(), 10.0f / 60.0f, 1e-4f);
  EXPECT_GT(jet.particleCount(), 0u);

  jet.gameObject().setActive(false);
  step();
  EXPECT_FALSE(jet.isPlaying());
  EXPECT_EQ(jet.particleCount(), 0u);
  EXPECT_EQ(jet.time(), 0.0f);

  // A deactivated parent switches the jet off the same way.
  ParticleSystem* nested = nullptr;
  GameObject* holder = nullptr;
  // Opens a second scene; the jet of the first is not used after this.
  open([&](Scene& s) {
    holder = &s.createObject("waterparticle");
    GameObject& o = s.createObject("Jet", holder);
    nested = &o.addComponent<ParticleSystem>();
  });
  step(5);
  ASSERT_GT(nested->particleCount(), 0u);
  // Only the parent is switched off; the jet's own flag is left alone, so its state must follow
  // from the hierarchy.
  holder->setActive(false);
  step();
  EXPECT_EQ(nested->particleCount(), 0u);
  EXPECT_FALSE(nested->isPlaying());
}

TEST_F(ParticlePlayback, PlayAndStopByHand) {
  ParticleSettings settings;
  settings.playOnAwake = false;
  settings.lifetime = 0.5f;
  ParticleSystem& jet = openWithJet(settings);
  step(5);
  EXPECT_FALSE(jet.isPlaying());
  EXPECT_EQ(jet.particleCount(), 0u);

  jet.play();
  // 40 frames are 0.67 s, longer than the 0.5 s lifetime, so particles are already expiring. That
  // is why a single frame after the stop is enough to lower the count.
  step(40);
  EXPECT_TRUE(jet.isPlaying());
  const std::size_t live = jet.particleCount();
  EXPECT_GT(live, 0u);

  // Stopped: no new particles, the live ones fly on and expire.
  jet.stop();
  EXPECT_FALSE(jet.isPlaying());
  // Stopping resets the clock at once, without a frame in between.
  EXPECT_EQ(jet.time(), 0.0f);
  step();
  EXPECT_GT(jet.particleCount(), 0u);
  EXPECT_LT(jet.particleCount(), live);
  // With the step above this makes 31 frames, just over the 0.5 s that the youngest particle can
  // still live.
  step(30);
  EXPECT_EQ(jet.particleCount(), 0u);
}

TEST_F(ParticlePlayback, ParticlesLeaveAlongForwardAtStartSpeed) {
  ParticleSettings settings;
  settings.spread = 0.0f;
  settings.gravity = glm::vec3(0.0f);
  settings.startSpeed = 6.0f;
  // One particle a frame, so the list holds a range of ages to test the path against.
  settings.emissionRate = 60.0f;
  ParticleSystem* jet = nullptr;
  open([&](Scene& s) {
    GameObject& o = s.createObject("Jet");
    o.transform().setPosition(glm::vec3(2, 1, 0));
    o.transform().setLocalYaw(90.0f);  // forward is +x
    jet = &o.addComponent<ParticleSystem>(settings);
  });
  step(30);
  ASSERT_FALSE(jet->particles().empty());
  for (const engine::Particle& p : jet->particles()) {
    // With no spread or gravity, position depends on age alone: at age 0.25 a particle has gone
    // 1.5 m and must be at x = 3.5.
    EXPECT_NEAR(p.position.x, 2.0f + 6.0f * p.age, 1e-3f);
    EXPECT_NEAR(p.position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.position.z, 0.0f, 1e-4f);
  }
}
