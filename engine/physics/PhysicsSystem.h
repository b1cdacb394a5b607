#pragma once

#include <cstdint>
#include <set>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/ParticleHit.h"

namespace engine {

class CharacterMotor;
class Collider;
class Component;
class Engine;
class ParticleSystem;

// Physics at its frame phase, in this order: character motors walk; particle systems notice activation
// (playOnAwake), then move in game time; particle contacts become OnParticleCollision on the scripts of the
// struck collider's object, at most once per (particle system, collider) pair per step and only from active
// systems that send collision messages; new trigger overlaps become OnTriggerEnter on both objects' scripts.
// Hooks reach scripts that have started and are active and enabled; each runs inside the fault guard.
class PhysicsSystem : public System {
 public:
  void run(FramePhase phase, Engine& engine) override;
  // One physics step over dt seconds of game time (run() passes the frame's deltaTime).
  void step(Engine& engine, float dt);

  // Usually the grid; the naive all-pairs search gives the same results, slower.
  void setBroadphase(Broadphase mode) { world_.setBroadphase(mode); }
  Broadphase broadphase() const { return world_.broadphase(); }
  // Hears every particle hit of each step (nullptr: none). The sink must outlive the physics system or be
  // unset first.
  void setHitSink(ParticleHitSink* sink) { hitSink_ = sink; }
  // The colliders of the last step.
  const CollisionWorld& world() const { return world_; }

 private:
  struct Contact {
    Ref<ParticleSystem> system;
    Ref<Collider> collider;
  };
  using OverlapKey = std::pair<uint64_t, uint64_t>;
  enum class Kind { Collider, Particles, Motor, Other };

  // What physics makes of a component of this concrete type.
  Kind kindOf(Component& component);

  void gather(Engine& engine);
  void buildWorld();
  void noticeActivation();
  void stepParticles(float dt, double now);
  void deliverContacts();
  void updateTriggers();

  CollisionWorld world_;
  std::vector<Collider*> colliders_;
  std::vector<ParticleSystem*> systems_;
  std::vector<CharacterMotor*> motors_;
  std::vector<Ref<ParticleSystem>> activeLastStep_;
  std::vector<ParticleHit> hits_;
  std::vector<uint32_t> struck_;
  ParticleHitSink* hitSink_ = nullptr;
  std::vector<Contact> contacts_;
  std::set<OverlapKey> overlapping_;
  // Concrete component types seen so far; a scene has a few dozen.
  std::vector<std::pair<const std::type_info*, Kind>> kinds_;
};

// Adds the physics system to the engine (once: a second call returns the same one).
PhysicsSystem& installPhysics(Engine& engine);

}  // namespace engine
