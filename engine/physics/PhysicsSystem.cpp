/*
 * Runs the physics step: it places the colliders in the collision world, lets the motors walk,
 * moves the particles and then tells scripts what was struck or entered. Scripts hear of contacts
 * and overlaps only after motors and particles have finished, from lists that hold references,
 * because a handler may destroy or switch off what is still queued. The placement records run
 * parallel to the registry's collider list and are valid only while that list stays unchanged.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <memory>

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ParticleSystem.h"

namespace engine {
namespace {

// Index in the upper 32 bits, generation in the lower: index 1, generation 2 gives 0x100000002.
// Overlaps are remembered by these numbers, so no pointer to a destroyed collider is kept.
uint64_t keyOf(const Object& o) {
  const ObjectId id = o.objectId();
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// Scripts that may receive physics hooks now.
std::vector<Script*> listeners(GameObject& object) {
  // A snapshot: a handler may still disable a later script in it, so callers check each one again
  // before calling.
  std::vector<Script*> out = object.getComponents<Script>();
  std::erase_if(out, [](Script* s) { return !s->started() || !s->isActiveAndEnabled(); });
  return out;
}

}  // namespace

void PhysicsSystem::run(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Physics) return;
  step(engine, engine.time().deltaTime());
}

void PhysicsSystem::step(Engine& engine, float dt) {
  syncWorld(registry_.refresh(engine));
  bool moved = false;
  const glm::vec2 axis = engine.input().moveAxis();
  // step() stands left of ||, so every motor walks; the other way round, the first that moved
  // would keep the rest from stepping.
  for (CharacterMotor* m : registry_.motors()) moved = m->step(axis, dt, world_) || moved;
  // The walkers' own colliders moved with them.
  if (moved) syncWorld(false);

  noticeActivation();
  stepParticles(dt, engine.time().time());
  deliverContacts();
  updateTriggers();
}

// Takes the cheapest of three ways: only build() when nothing changed, moving changed entries in
// place, or refilling the world when its layout changed.
void PhysicsSystem::syncWorld(bool collidersChanged) {
  const std::vector<Collider*>& colliders = registry_.colliders();
  if (!collidersChanged && Transform::changeCount() == placedAtChange_) {
    // Nothing moved since the last placement; only a collider's own settings may have changed, and only
    // when some collider's did (most steps of a yard of parked cars ask no collider at all).
    bool settingsChanged = false;
    if (Collider::settingsChangeCount() != settingsAtChange_) {
      for (std::size_t i = 0; i < colliders.size() && !settingsChanged; ++i) {
        settingsChanged = colliders[i]->settingsVersion() != placed_[i].settingsVersion;
      }
      // No listed collider changed, so remembering the count spares this search next step.
      if (!settingsChanged) settingsAtChange_ = Collider::settingsChangeCount();
    }
    if (!settingsChanged) {
      world_.build();
      return;
    }
  }
  placedAtChange_ = Transform::changeCount();
  settingsAtChange_ = Collider::settingsChangeCount();
  bool rebuild = collidersChanged;
  if (collidersChanged) placed_.assign(colliders.size(), Placed{});
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    Collider& c = *colliders[i];
    Placed& p = placed_[i];
    const uint64_t stamp = c.transform().worldChangeStamp();
    if (!collidersChanged && stamp == p.transformStamp && c.settingsVersion() == p.settingsVersion) continue;
    p.transformStamp = stamp;
    p.settingsVersion = c.settingsVersion();
    p.shape = c.worldShape();
    // A collider joining or leaving the solid set, or the finite ones, changes the world's layout.
    if (collidersChanged || p.trigger != c.isTrigger() || p.entry < 0 || !world_.move(static_cast<uint32_t>(p.entry), p.shape)) {
      // move() comes last in the condition, so an entry of -1 is never cast to an index. The loop
      // goes on after a failure because the refill below reads every shape from placed_.
      rebuild = true;
    }
    p.trigger = c.isTrigger();
  }
  if (rebuild) {
    world_.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      Placed& p = placed_[i];
      const auto next = static_cast<int64_t>(world_.entries().size());
      p.entry = world_.add(p.shape, p.trigger, colliders[i]) ? next : -1;
    }
  }
  world_.build();
}

// The registry lists only systems taking part, so one switched off since is found through last
// step's list. seenActive() keeps each change from being reported twice.
void PhysicsSystem::noticeActivation() {
  for (const Ref<ParticleSystem>& ref : activeLastStep_) {
    ParticleSystem* ps = ref.get();
    if (ps && ps->seenActive() && !ps->isActiveAndEnabled()) ps->activationChanged(false);
  }
  activeLastStep_.clear();
  for (ParticleSystem* ps : registry_.systems()) {
    if (!ps->seenActive()) ps->activationChanged(true);
    activeLastStep_.emplace_back(ps);
  }
}

void PhysicsSystem::stepParticles(float dt, double now) {
  contacts_.clear();
  for (ParticleSystem* ps : registry_.systems()) {
    hits_.clear();
    ps->simulate(dt, world_, hits_);
    if (hits_.empty()) continue;
    if (hitSink_) hitSink_->particleHits(*ps, hits_, world_, now);
    if (!ps->settings().sendCollisionMessages) continue;
    // Many particles of one jet strike a collider in the same step: one report per collider.
    struck_.clear();
    // Sorting a copy of the entries leaves hits_ in its own order for the search below: hits on
    // entries 7, 2, 7 give reports for 2 and 7, the latter at the point of its first hit.
    for (const ParticleHit& hit : hits_) struck_.push_back(hit.entry);
    std::sort(struck_.begin(), struck_.end());
    struck_.erase(std::unique(struck_.begin(), struck_.end()), struck_.end());
    for (uint32_t entry : struck_) {
      if (Collider* c = world_.entries()[entry].collider) {
        const auto first = std::find_if(hits_.begin(), hits_.end(), [entry](const ParticleHit& h) { return h.entry == entry; });
        contacts_.push_back(Contact{Ref<ParticleSystem>(ps), Ref<Collider>(c), first->point});
      }
    }
  }
}

void PhysicsSystem::deliverContacts() {
  for (const Contact& contact : contacts_) {
    Collider* struck = contact.collider.get();
    if (!struck || !contact.system) continue;
    GameObject& target = struck->gameObject();
    for (Script* s : listeners(target)) {
      // An earlier handler may have destroyed either side.
      ParticleSystem* source = contact.system.get();
      // Without its source the whole contact is void, so the loop ends; a script that is gone or
      // disabled only skips itself.
      if (!source || !source->isActiveAndEnabled()) break;
      if (!s->alive() || !s->isActiveAndEnabled()) continue;
      GameObject& sourceObject = source->gameObject();
      runGuarded("OnParticleCollision", target.name(), [s, &sourceObject] { s->OnParticleCollision(sourceObject); });
    }
  }
}

// Reports a pair only when it was absent from the previous step's set. A pair that stays
// overlapped is told once; one that parts drops out of the set and is told again when it next
// meets. The set is replaced before any handler runs.
void PhysicsSystem::updateTriggers() {
  struct Enter {
    Ref<Collider> trigger;
    Ref<Collider> other;
  };
  std::set<OverlapKey> now;
  std::vector<Enter> enters;
  const auto& entries = world_.entries();
  for (const auto& [t, o] : world_.triggerOverlaps()) {
    Collider* trigger = entries[t].collider;
    Collider* other = entries[o].collider;
    if (!trigger || !other) continue;
    const OverlapKey key{keyOf(*trigger), keyOf(*other)};
    now.insert(key);
    if (!overlapping_.contains(key)) enters.push_back(Enter{trigger, other});
  }
  overlapping_ = std::move(now);

  // Each side hears about the other; a side switched off by an earlier handler hears nothing.
  auto tell = [](const Ref<Collider>& to, const Ref<Collider>& about) {
    if (!to || !about) return;
    GameObject& target = to->gameObject();
    for (Script* s : listeners(target)) {
      Collider* other = about.get();
      if (!other || !other->isActiveAndEnabled() || !to->isActiveAndEnabled()) return;
      if (!s->alive() || !s->isActiveAndEnabled()) continue;
      runGuarded("OnTriggerEnter", target.name(), [s, other] { s->OnTriggerEnter(*other); });
    }
  };
  for (const Enter& e : enters) {
    tell(e.trigger, e.other);
    tell(e.other, e.trigger);
  }
}

// Calling it again returns the system already there, so an engine does not get a second one
// stepping the same particles.
PhysicsSystem& installPhysics(Engine& engine) {
  if (PhysicsSystem* existing = engine.system<PhysicsSystem>()) return *existing;
  return engine.addSystem(std::make_unique<PhysicsSystem>());
}

}  // namespace engine
