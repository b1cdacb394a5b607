#pragma once

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class CharacterMotor;
class Collider;
class Component;
class Engine;
class ParticleSystem;

// The physics components of the loaded scenes. Components join as they are attached; the lists of those
// taking part (enabled, on an active object of the persistent or the active scene) are drawn again only when
// the engine's objects changed, in the order of a walk over the scenes' objects (persistent scene first).
class PhysicsRegistry {
 public:
  // A component was attached; anything but a collider, particle system or motor is ignored.
  void add(Component& component);
  // Brings the lists up to date. True when the colliders taking part (or their order) changed.
  bool refresh(Engine& engine);

  const std::vector<Collider*>& colliders() const { return colliders_; }
  const std::vector<ParticleSystem*>& systems() const { return systems_; }
  const std::vector<CharacterMotor*>& motors() const { return motors_; }

 private:
  enum class Kind { Collider, Particles, Motor, Other };
  struct Tracked {
    ObjectId id;
    Component* component = nullptr;
    Kind kind = Kind::Other;
  };

  // What physics makes of a component of this concrete type.
  Kind kindOf(Component& component);
  void seed(Engine& engine);

  std::vector<Tracked> tracked_;
  bool seeded_ = false;
  uint64_t version_ = 0;
  std::vector<Collider*> colliders_;
  std::vector<ObjectId> colliderIds_;
  std::vector<ParticleSystem*> systems_;
  std::vector<CharacterMotor*> motors_;
  // Concrete component types seen so far; a scene has a few dozen.
  std::vector<std::pair<const std::type_info*, Kind>> kinds_;
};

}  // namespace engine
