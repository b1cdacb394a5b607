#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/System.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/ParticleHit.h"
#include "engine/physics/PhysicsRegistry.h"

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
// Colliders are placed again only when their transform (or a parent's) or their own settings changed.
class PhysicsSystem : public System {
 public:
  void run(FramePhase phase, Engine& engine) override;
  void componentAdded(Component& component) override { registry_.add(component); }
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

  // One contact report of the last step: a system's particles struck a collider, first at `point`.
  struct Contact {
    Ref<ParticleSystem> system;
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
  };
  const std::vector<Contact>& contacts() const { return contacts_; }

 private:
  using OverlapKey = std::pair<uint64_t, uint64_t>;
  // A collider's shape as last placed, and what it was placed from.
  struct Placed {
    uint64_t transformStamp = 0;
    uint32_t settingsVersion = 0;
    ColliderShape shape;
    bool trigger = false;
    // Its entry in the world; -1 when left out (a non-finite volume).
    int64_t entry = -1;
  };

  // Places what moved and brings the world up to date; everything when the colliders themselves changed.
  void syncWorld(bool collidersChanged);
  void noticeActivation();
  void stepParticles(float dt, double now);
  void deliverContacts();
  void updateTriggers();

  CollisionWorld world_;
  PhysicsRegistry registry_;
  std::vector<Placed> placed_;
  // The transform change count at the last placement: while it holds, nothing anywhere moved.
  uint64_t placedAtChange_ = 0;
  // Collider::settingsChangeCount when every collider's settings were last seen as placed.
  uint64_t settingsAtChange_ = 0;
  std::vector<Ref<ParticleSystem>> activeLastStep_;
  std::vector<ParticleHit> hits_;
  std::vector<uint32_t> struck_;
  ParticleHitSink* hitSink_ = nullptr;
  std::vector<Contact> contacts_;
  std::set<OverlapKey> overlapping_;
};

// Adds the physics system to the engine (once: a second call returns the same one).
PhysicsSystem& installPhysics(Engine& engine);

}  // namespace engine
