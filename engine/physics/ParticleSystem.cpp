/*
 * Turns elapsed game time into particle births and carries the live particles through the world.
 * Each step moves the existing particles first and emits afterwards, so a newborn moves only for
 * the time left after its birth. Both passes share one open-space cache, which the first leaves
 * ready for the second.
 */
#include "engine/physics/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/ParticleStep.h"

namespace engine {

// The shifts map zero to zero, so the state must never be zero; the constructor replaces a zero
// seed. The largest result is 16777215/16777216, just under 1.
float ParticleSystem::Random::next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const uint64_t bits = (state_ * 0x2545F4914F6CDD1Dull) >> 40;  // 24 bits: exact in a float
  return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

void ParticleSystem::play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
}

void ParticleSystem::stop() {
  playing_ = false;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::activationChanged(bool active) {
  seenActive_ = active;
  if (active) {
    if (settings_.playOnAwake) {
      // play() does nothing while already playing, so stop() must come first for a restart from
      // time 0.
      stop();
      clear();
      play();
    }
    return;
  }
  stop();
  clear();
}

void ParticleSystem::emit(float emitSeconds, float dt, const CollisionWorld& world, std::vector<ParticleHit>& hits) {
  // The fraction left over waits for the next step: at 48 per second and steps of 1/32 s, 1.5
  // gives one birth and carries 0.5, then 2.0 gives two.
  emitCarry_ += std::max(settings_.emissionRate, 0.0f) * emitSeconds;
  const float whole = std::floor(emitCarry_);
  emitCarry_ -= whole;
  const int count = static_cast<int>(std::min(whole, 1e6f));
  if (count <= 0) return;

  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  const glm::quat rotation = t.rotation();
  const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
  const float cosSpread = std::cos(glm::radians(std::clamp(settings_.spread, 0.0f, 180.0f)));
  const std::size_t cap = static_cast<std::size_t>(std::max(settings_.maxParticles, 0));

  for (int k = 0; k < count; ++k) {
    if (particles_.size() >= cap) break;
    // Uniform over the cone's cap of directions.
    const float cosTheta = 1.0f - random_.next() * (1.0f - cosSpread);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.next() * glm::two_pi<float>();
    const glm::vec3 dir = forward * cosTheta + (right * std::cos(phi) + up * std::sin(phi)) * sinTheta;

    Particle p;
    p.position = origin;
    p.velocity = dir * settings_.startSpeed;
    p.lifetime = settings_.lifetime;
    // Births spread over the emitting part of the frame, so the jet leaves as a stream and not in clumps.
    const float born = emitSeconds * (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
    // Two births in a 0.02 s step come at 0.005 and 0.015 s and move for 0.015 and 0.005 s. One
    // that dies on the way leaves its hit but is not stored.
    if (advanceParticle(p, dt - born, settings_.gravity, world, hits, &openSpace_)) particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt, const CollisionWorld& world, std::vector<ParticleHit>& hits) {
  if (!(dt > 0.0f)) return;

  advanceParticles(particles_, dt, settings_.gravity, world, hits, &openSpace_);

  if (!playing_) return;
  const float duration = settings_.duration;
  float emitSeconds = dt;
  if (!settings_.looping) emitSeconds = std::clamp(duration - time_, 0.0f, dt);
  emit(emitSeconds, dt, world, hits);

  time_ += dt;
  if (settings_.looping) {
    // Keeps the overshoot: 2.01 s at duration 2 becomes 0.01. A zero duration would make fmod
    // return NaN.
    time_ = duration > 0.0f ? std::fmod(time_, duration) : 0.0f;
  } else if (time_ >= duration) {
    time_ = std::max(duration, 0.0f);
    playing_ = false;
  }
}

}  // namespace engine
