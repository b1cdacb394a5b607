#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Particle.h"
#include "engine/physics/ParticleHit.h"
#include "engine/physics/ParticleStep.h"

namespace engine {

class CollisionWorld;

// Emits particles from its object's position along its forward axis and moves them in game time (nothing
// moves at time scale 0). A particle whose step crosses into a solid collider dies there; the physics system
// turns those hits into contact reports. With playOnAwake (the default) it plays when its object becomes
// active; deactivating the object, or disabling the component, stops it and clears its particles. The
// physics system notices activation at its step, so a switch off and on within one frame goes unseen.
class ParticleSystem : public Component {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings settings) : settings_(settings), random_(settings.seed) {}

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }

  // Starts emitting from playback time 0. Does nothing while already playing.
  void play();
  // Stops emitting; live particles fly on until they hit something or expire. Playback time reads 0.
  void stop();
  // Removes every live particle.
  void clear();
  // True from play() until stop(), deactivation, or the end of `duration` when not looping.
  bool isPlaying() const { return playing_; }
  // Seconds of game time since play(); wraps to 0 at `duration` when looping.
  float time() const { return time_; }

  // The live particles, oldest first.
  const std::vector<Particle>& particles() const { return particles_; }
  std::size_t particleCount() const { return particles_.size(); }

  // Physics: reacts to the object becoming active (true) or inactive (false).
  void activationChanged(bool active);
  bool seenActive() const { return seenActive_; }
  // Physics: moves live particles and emits new ones over dt seconds of game time. Appends where each
  // particle died on a solid collider (one per particle, so repeats of an entry are normal).
  void simulate(float dt, const CollisionWorld& world, std::vector<ParticleHit>& hits);

 private:
  // A small deterministic generator for emission directions (xorshift64*).
  class Random {
   public:
    explicit Random(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    // Uniform in [0, 1).
    float next();

   private:
    uint64_t state_;
  };

  void emit(float emitSeconds, float dt, const CollisionWorld& world, std::vector<ParticleHit>& hits);

  ParticleSettings settings_;
  Random random_{1};
  std::vector<Particle> particles_;
  OpenSpaceCache openSpace_;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;
  bool playing_ = false;
  bool seenActive_ = false;
};

}  // namespace engine
