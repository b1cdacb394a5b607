#include "engine/physics/PhysicsRegistry.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ParticleSystem.h"

namespace engine {

PhysicsRegistry::Kind PhysicsRegistry::kindOf(Component& component) {
  // A failed dynamic_cast compares type names: asking once per concrete type keeps that out of every frame.
  const std::type_info* type = &typeid(component);
  for (const auto& [known, kind] : kinds_) {
    if (known == type) return kind;
  }
  Kind kind = Kind::Other;
  if (dynamic_cast<Collider*>(&component)) {
    kind = Kind::Collider;
  } else if (dynamic_cast<ParticleSystem*>(&component)) {
    kind = Kind::Particles;
  } else if (dynamic_cast<CharacterMotor*>(&component)) {
    kind = Kind::Motor;
  }
  kinds_.emplace_back(type, kind);
  return kind;
}

void PhysicsRegistry::add(Component& component) {
  // Until the first refresh, seeding finds every component anyway.
  if (!seeded_) return;
  const Kind kind = kindOf(component);
  if (kind != Kind::Other) tracked_.push_back(Tracked{component.objectId(), &component, kind});
}

void PhysicsRegistry::seed(Engine& engine) {
  // Components attached before physics was installed.
  seeded_ = true;
  engine.forEachObject([this](GameObject& o) {
    for (const auto& c : o.components()) {
      if (c->alive()) add(*c);
    }
  });
}

bool PhysicsRegistry::refresh(Engine& engine) {
  if (!seeded_) {
    seed(engine);
  } else if (engine.objectsVersion() == version_) {
    return false;
  }
  version_ = engine.objectsVersion();
  // A destroyed component's id no longer looks up to it (its memory may be gone already).
  std::erase_if(tracked_, [](const Tracked& t) { return lookupObject(t.id) != t.component; });

  const Scene* persistent = &engine.scenes().persistentScene();
  const Scene* active = engine.scenes().activeScene();
  struct Ranked {
    std::tuple<int, uint64_t, uint64_t> rank;
    const Tracked* tracked;
  };
  std::vector<Ranked> taking;
  taking.reserve(tracked_.size());
  for (const Tracked& t : tracked_) {
    Component& c = *t.component;
    const GameObject& o = c.gameObject();
    const Scene* scene = &o.scene();
    if ((scene != persistent && scene != active) || !c.enabled() || !o.activeInHierarchy()) continue;
    taking.push_back(Ranked{{scene == persistent ? 0 : 1, o.sceneOrder(), c.attachOrder()}, &t});
  }
  std::sort(taking.begin(), taking.end(), [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });

  std::vector<ObjectId> ids;
  colliders_.clear();
  systems_.clear();
  motors_.clear();
  for (const Ranked& r : taking) {
    Component* c = r.tracked->component;
    switch (r.tracked->kind) {
      case Kind::Collider:
        colliders_.push_back(static_cast<Collider*>(c));
        ids.push_back(r.tracked->id);
        break;
      case Kind::Particles:
        systems_.push_back(static_cast<ParticleSystem*>(c));
        break;
      case Kind::Motor:
        motors_.push_back(static_cast<CharacterMotor*>(c));
        break;
      case Kind::Other:
        break;
    }
  }
  // Ids, not addresses: a new collider may sit where a freed one was.
  const bool changed = ids != colliderIds_;
  colliderIds_ = std::move(ids);
  return changed;
}

}  // namespace engine
