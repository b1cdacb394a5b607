#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

// One live particle, in world space. Laid out as two groups of four floats (position and age, velocity and
// lifetime), so the step moves a particle with two four-wide operations.
struct Particle {
  glm::vec3 position{0.0f};
  // Seconds of game time since emission.
  float age = 0.0f;
  glm::vec3 velocity{0.0f};
  // Seconds it lives unless it hits a solid collider first.
  float lifetime = 1.0f;
};

// How a particle system emits and moves its particles. The defaults make a short water jet.
struct ParticleSettings {
  // Particles per second while playing.
  float emissionRate = 200.0f;
  // Metres per second along the emitter's forward axis.
  float startSpeed = 12.0f;
  // Half-angle of the emission cone, degrees.
  float spread = 4.0f;
  // Acceleration, m/s^2.
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  // Seconds.
  float lifetime = 1.2f;
  // Emission pauses while this many particles live.
  int maxParticles = 1000;
  // A looping system emits forever and its playback time wraps at `duration`; otherwise it stops there.
  bool looping = true;
  // Seconds.
  float duration = 5.0f;
  // Plays when its object becomes active.
  bool playOnAwake = true;
  // Particles that hit a solid collider report OnParticleCollision to that collider's object's scripts.
  bool sendCollisionMessages = true;
  // Seeds the emission directions, so a run repeats exactly. Read when the component is made.
  uint64_t seed = 1;
};

}  // namespace engine
