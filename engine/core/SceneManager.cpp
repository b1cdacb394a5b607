/*
 * Holds the build list, the persistent scene and at most one active scene, and switches the active
 * one. load() and loadAsync() only record a request, which performPendingLoad carries out at the
 * end of a frame; openNow switches at once and is refused during a frame. A switch destroys the
 * old scene's objects, runs the builder with hooks held back, then wakes the new scene.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)) {
  // No builder runs for this scene, so it is live from the start and scripts attached to its
  // active objects wake at once.
  persistent_->live_ = true;
}

SceneManager::~SceneManager() = default;

int SceneManager::addToBuildList(std::string name, SceneBuilder builder) {
  buildList_.push_back(Entry{std::move(name), std::move(builder)});
  return static_cast<int>(buildList_.size()) - 1;
}

// When two entries share a name, the first one is found.
int SceneManager::buildIndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::string SceneManager::nameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= buildCount()) return {};
  return buildList_[static_cast<std::size_t>(buildIndex)].name;
}

bool SceneManager::checkIndex(int buildIndex, const char* verb, const char* manner) const {
  if (buildIndex >= 0 && buildIndex < buildCount()) return true;
  const std::string range =
      buildCount() == 0 ? "the build list is empty" : "use 0 to " + std::to_string(buildCount() - 1);
  engine_.log().error(std::string("cannot ") + verb + " scene " + std::to_string(buildIndex) + manner +
                      ": not in the build list (" + range + ")");
  return false;
}

bool SceneManager::refuseInFrame(const std::string& name) const {
  if (!engine_.inFrame()) return false;
  engine_.log().error("cannot open scene '" + name + "' at once during a frame; use load() or loadAsync(), " +
                      "which switch scenes at the end of the frame");
  return true;
}

bool SceneManager::load(int buildIndex) {
  if (!checkIndex(buildIndex, "load", "")) return false;
  // A later request in the same frame overwrites this one: load(1) then load(2) opens only scene
  // 2.
  pending_ = buildIndex;
  return true;
}

bool SceneManager::load(const std::string& name) {
  const int index = buildIndexOf(name);
  if (index < 0) {
    engine_.log().error("cannot load scene '" + name + "': it is not in the build list");
    return false;
  }
  return load(index);
}

std::shared_ptr<AsyncOperation> SceneManager::loadAsync(int buildIndex) {
  if (!checkIndex(buildIndex, "load", " asynchronously")) return nullptr;
  if (async_ && !async_->isDone()) engine_.log().warn("a new asynchronous scene load replaces the one in progress");
  async_ = std::make_shared<AsyncOperation>();
  async_->buildIndex = buildIndex;
  async_->loadSeconds = simulatedLoadSeconds_;
  return async_;
}

std::shared_ptr<AsyncOperation> SceneManager::loadAsync(const std::string& name) {
  const int index = buildIndexOf(name);
  if (index < 0) {
    engine_.log().error("cannot load scene '" + name + "' asynchronously: it is not in the build list");
    return nullptr;
  }
  return loadAsync(index);
}

void SceneManager::advance(double unscaledDelta) {
  if (!async_ || async_->isDone()) return;
  async_->elapsed += unscaledDelta;
  // A load time of zero or less counts as complete at the first advance and avoids dividing by
  // zero.
  const double fraction = async_->loadSeconds <= 0.0 ? 1.0 : async_->elapsed / async_->loadSeconds;
  // Progress stops at 0.9 until the scene is activated. With loadSeconds 2 and elapsed 1, it is
  // 0.45.
  async_->progress_ = static_cast<float>(std::min(0.9, 0.9 * fraction));
}

void SceneManager::performPendingLoad() {
  // The comparison needs 0.9f: progress_ is a float, and 0.9 stored as a float is slightly below
  // the double 0.9, so the double would never be reached.
  if (async_ && !async_->isDone() && async_->progress_ >= 0.9f && async_->allowSceneActivation) {
    // A hook of the new scene may call loadAsync and replace async_; this copy keeps the finished
    // operation alive.
    auto op = async_;
    switchTo(op->buildIndex);
    op->progress_ = 1.0f;
    op->done_ = true;
    pending_.reset();
    return;
  }
  if (pending_) {
    const int index = *pending_;
    // Cleared before the switch, so a load() called from the new scene's Awake stays pending for
    // the next frame.
    pending_.reset();
    switchTo(index);
  }
}

void SceneManager::unloadActive() {
  if (!active_) return;
  engine_.noteObjectsChanged();
  for (GameObject* root : active_->roots()) destroy(*root);
  active_->live_ = false;
  // Handed over rather than freed, so pointers into the old scene last until freeRetired. In
  // endOfFrame that has already run, so the memory goes at the end of the next frame.
  engine_.retire(std::move(active_));
}

void SceneManager::buildAndWake(Scene& scene, const SceneBuilder& builder) {
  if (builder) {
    const bool ok = runGuarded("scene builder", scene.name(), [&] { builder(scene); });
    if (!ok) engine_.log().error("scene '" + scene.name() + "' was built only in part");
  }
  // Set after the builder, or its scripts would wake while the scene is half built; set before the
  // wake, so objects that Awake creates wake at once.
  scene.live_ = true;
  // Before the wake, so the scene's own first events follow its name in the transcript.
  engine_.transcript().record("scene", {{"name", scene.name()}});
  std::vector<GameObject*> order;
  for (GameObject* root : scene.roots()) root->collectSubtree(order);
  for (GameObject* o : order) {
    // Checked per object, because an earlier object's hooks may have destroyed or deactivated it.
    if (o->alive() && o->activeInHierarchy()) engine_.wake(*o);
  }
  sceneLoaded.invoke(scene);
}

void SceneManager::switchTo(int buildIndex) {
  // Relies on the callers having passed the index through checkIndex.
  const Entry& entry = buildList_[static_cast<std::size_t>(buildIndex)];
  unloadActive();
  active_ = std::make_unique<Scene>(engine_, entry.name, buildIndex);
  buildAndWake(*active_, entry.builder);
}

Scene* SceneManager::openNow(const std::string& name, const SceneBuilder& builder, int buildIndex) {
  if (refuseInFrame(name)) return nullptr;
  unloadActive();
  active_ = std::make_unique<Scene>(engine_, name, buildIndex);
  buildAndWake(*active_, builder);
  return active_.get();
}

Scene* SceneManager::openNow(int buildIndex) {
  // The range check comes first, since the next line indexes the build list.
  if (!checkIndex(buildIndex, "open", "")) return nullptr;
  if (refuseInFrame(buildList_[static_cast<std::size_t>(buildIndex)].name)) return nullptr;
  switchTo(buildIndex);
  return active_.get();
}

void SceneManager::unloadAll() {
  unloadActive();
  // The persistent scene itself remains; the engine's destructor frees these objects through
  // freeRetired.
  for (GameObject* root : persistent_->roots()) destroy(*root);
}

}  // namespace engine
