#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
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

GameObject* Scene::find(const std::string& name) const {
  for (const auto& o : objects_) {
    if (o->alive() && o->name() == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

GameObject* Scene::findIncludingInactive(const std::string& name) const {
  for (const auto& o : objects_) {
    if (o->alive() && o->name() == name) return o.get();
  }
  return nullptr;
}

}  // namespace engine
