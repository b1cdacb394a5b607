#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/event/UiEvent.h"
#include "engine/routine/Routine.h"

namespace engine {

class Engine;

// Fills a new scene with its objects and wires every scene-set field before the first Awake.
using SceneBuilder = std::function<void(Scene&)>;

// An asynchronous scene load. Progress rises to 0.9 over the simulated load time; while activation is
// held it waits there. Once allowed, the new scene is built and takes over at the end of the frame, and
// progress reads 1.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  int buildIndex = -1;
  double loadSeconds = 0.0;
  double elapsed = 0.0;
  float progress_ = 0.0f;
  bool done_ = false;
};

// Waits in a routine until an async operation is done.
inline WaitUntil WaitFor(std::shared_ptr<AsyncOperation> op) {
  return WaitUntil([op] { return op->isDone(); });
}

// The build list and the loaded scenes: one active scene plus the persistent scene that holds objects
// marked to survive loads.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Appends a scene to the build list; its index is the number of scenes added before it.
  int addToBuildList(std::string name, SceneBuilder builder);
  int buildCount() const { return static_cast<int>(buildList_.size()); }
  // -1 when not in the build list.
  int buildIndexOf(const std::string& name) const;
  std::string nameAt(int buildIndex) const;

  // Requests a load that happens at the end of the frame. An index or name not in the build list is a
  // logged error and returns false.
  bool load(int buildIndex);
  bool load(const std::string& name);
  // Starts an async load (nullptr and a logged error when not in the build list).
  std::shared_ptr<AsyncOperation> loadAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> loadAsync(const std::string& name);
  // Simulated time an async load takes before reaching 0.9, in real seconds. Usually 0.5.
  void setSimulatedLoadSeconds(double seconds) { simulatedLoadSeconds_ = seconds; }

  // Replaces the active scene at once with one built by `builder` (tests, and the first scene of a run).
  // Outside a frame only: inside one it is refused and logged (nullptr), as load() is the way there.
  Scene* openNow(const std::string& name, const SceneBuilder& builder, int buildIndex = -1);
  // Loads a build-list scene at once; refused like the above inside a frame or for an index not in the
  // build list.
  Scene* openNow(int buildIndex);

  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  // Raised after a new scene is woken, with the scene.
  UiEvent<Scene&> sceneLoaded;

  // Engine internals: step async loads (frame start) and perform a due load (frame end).
  void advance(double unscaledDelta);
  void performPendingLoad();
  // Unloads everything (shutdown).
  void unloadAll();

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  void switchTo(int buildIndex);
  // Logs why `buildIndex` cannot be loaded; false when it is not in the build list.
  bool checkIndex(int buildIndex, const char* verb, const char* manner) const;
  // Logs and refuses an immediate open while a frame walks the tree.
  bool refuseInFrame(const std::string& name) const;
  void buildAndWake(Scene& scene, const SceneBuilder& builder);
  void unloadActive();

  Engine& engine_;
  std::vector<Entry> buildList_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::optional<int> pending_;
  std::shared_ptr<AsyncOperation> async_;
  double simulatedLoadSeconds_ = 0.5;
};

}  // namespace engine
