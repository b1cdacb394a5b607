#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;

// A set of game objects loaded together. Built by a scene builder while not yet live (no hooks run), then
// woken by the scene manager: Awake/OnEnable for every active object, Start before the first Update.
class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // Index in the build list; -1 for the persistent scene and for scenes made by tests.
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return engine_; }
  // True once woken; objects added to a live scene wake at once.
  bool live() const { return live_; }

  // Creates an object (active by default) under parent, or as a root.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);

  // Root objects in creation order (destroyed ones excluded).
  std::vector<GameObject*> roots() const;
  // Every object of the scene in creation order (destroyed ones excluded).
  std::vector<GameObject*> objects() const;
  // First active object with this name; nullptr when none. Looked up in an index of names.
  GameObject* find(const std::string& name) const;
  // First object with this name, active or not.
  GameObject* findIncludingInactive(const std::string& name) const;

  // End of the frame: frees the memory of the objects and components destroyed since the last sweep
  // (components of surviving objects first, then whole objects) and drops them from the name index.
  void sweepDestroyed();

 private:
  friend class SceneManager;
  friend class GameObject;
  friend bool destroy(GameObject& object);
  friend void dontDestroyOnLoad(GameObject& object);

  uint64_t nextOrder() { return ++lastOrder_; }
  // The index lists each name's objects in the order of objects_.
  void indexName(GameObject& object);
  void unindexName(GameObject& object);
  const std::vector<GameObject*>* named(const std::string& name) const;

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<std::string, std::vector<GameObject*>> byName_;
  uint64_t lastOrder_ = 0;
};

}  // namespace engine
