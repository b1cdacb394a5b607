#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Script;

// A node of a scene: name, tag, active flag, parent, children (by index, counting inactive ones),
// a transform and components. Create objects with Scene::createObject.
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  // Keeps the scene's name index in step.
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  // The object's own flag.
  bool activeSelf() const { return activeSelf_; }
  // Active itself and every parent active.
  bool activeInHierarchy() const;
  // Activating wakes scripts (Awake on first activation, then OnEnable); deactivating raises OnDisable
  // and stops the routines hosted on its scripts. Applies to the whole subtree.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Re-parents, keeping the local transform. nullptr makes it a root of its scene. A parent that is this
  // object or below it would make a cycle: refused, logged, false.
  bool setParent(GameObject* parent);
  std::size_t childCount() const { return children_.size(); }
  // The i-th child, counting inactive ones; nullptr (and a logged error) when out of range.
  GameObject* child(std::size_t index) const;
  const std::vector<GameObject*>& children() const { return children_; }
  // First descendant (depth first) with this name, active or not.
  GameObject* findChild(const std::string& name) const;

  Scene& scene() const { return *scene_; }
  Engine& engine() const;

  // Adds a component. In a live scene, a script on an active object is woken at once.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (!c->alive()) continue;
      if (auto* t = componentCast<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (!c->alive()) continue;
      if (auto* t = componentCast<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  // This object's component or the first in its descendants (inactive included).
  template <class T>
  T* getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (GameObject* c : children_) {
      if (auto* t = c->getComponentInChildren<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyed() const { return !alive(); }
  // Rank in its scene's list of objects: a later object of the scene has a higher rank.
  uint64_t sceneOrder() const { return sceneOrder_; }

 private:
  friend class Scene;
  friend class SceneManager;
  friend bool destroy(GameObject& object);
  friend bool destroy(Component& component);
  friend void dontDestroyOnLoad(GameObject& object);

  void attach(std::unique_ptr<Component> component);
  void collectSubtree(std::vector<GameObject*>& out);
  void detachFromParent();

  Scene* scene_;
  uint64_t sceneOrder_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

// Destroys an object and its children for the game's view at once: Refs read null and no further hook
// runs (OnDisable and OnDestroy run now). Memory is freed at the end of the frame. Destroying it again is
// refused and logged (false): test its Ref, which reads null once it is destroyed.
bool destroy(GameObject& object);
// Destroys one component the same way.
bool destroy(Component& component);
// Moves a root object (a child is detached first) to the persistent scene, which outlives scene loads.
void dontDestroyOnLoad(GameObject& object);

}  // namespace engine
