/*
 * Owns the objects of one scene and keeps an index from name to objects beside the owning list.
 * Destroyed objects stay in both until sweepDestroyed, so lookups and listings skip those no
 * longer alive. Listings are returned as copies, which lets a caller destroy objects while walking
 * one.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  // Indexed before parenting; the index depends on name and rank, not on the parent.
  indexName(object);
  if (parent) object.setParent(parent);
  return object;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o->alive() && o->parent() == nullptr) out.push_back(o.get());
  }
  return out;
}

std::vector<GameObject*> Scene::objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_) {
    if (o->alive()) out.push_back(o.get());
  }
  return out;
}

void Scene::sweepDestroyed() {
  std::vector<std::unique_ptr<Component>> freedComponents;
  std::vector<std::unique_ptr<GameObject>> freedObjects;
  for (auto& o : objects_) {
    if (!o->alive()) {
      // Must come before the object is freed, or find() would follow a dangling pointer.
      unindexName(*o);
      freedObjects.push_back(std::move(o));
      continue;
    }
    auto& comps = o->components_;
    for (auto& c : comps) {
      if (!c->alive()) freedComponents.push_back(std::move(c));
    }
    std::erase_if(comps, [](const std::unique_ptr<Component>& c) { return !c; });
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
  // Destructors run only now, when objects_ and the component lists no longer hold the null
  // entries left by the moves.
  freedComponents.clear();
  freedObjects.clear();
}

void Scene::indexName(GameObject& object) {
  auto& list = byName_[object.name()];
  // Usually the newest object: it goes last.
  auto at = std::upper_bound(list.begin(), list.end(), object.sceneOrder(),
                             [](uint64_t order, const GameObject* o) { return order < o->sceneOrder(); });
  // A renamed older object lands in the middle: rank 5 goes between ranks 2 and 9, so find() still
  // prefers the earliest.
  list.insert(at, &object);
}

void Scene::unindexName(GameObject& object) {
  auto it = byName_.find(object.name());
  if (it == byName_.end()) return;
  std::erase(it->second, &object);
  // Dropping empty lists keeps the map from growing with names no longer in use.
  if (it->second.empty()) byName_.erase(it);
}

const std::vector<GameObject*>* Scene::named(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

GameObject* Scene::find(const std::string& name) const {
  if (const auto* list = named(name)) {
    for (GameObject* o : *list) {
      if (o->alive() && o->activeInHierarchy()) return o;
    }
  }
  return nullptr;
}

GameObject* Scene::findIncludingInactive(const std::string& name) const {
  if (const auto* list = named(name)) {
    for (GameObject* o : *list) {
      if (o->alive()) return o;
    }
  }
  return nullptr;
}

}  // namespace engine
