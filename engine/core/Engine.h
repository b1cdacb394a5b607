#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/MainThreadQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/log/Transcript.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"

namespace engine {

class Log;
class Prefs;
class Script;
class System;
enum class FramePhase;

// One frame, in this order:
//   1. time: advance clocks; deltaTime = unscaled * timeScale; services that follow the frame (Time
//      systems); async scene loads progress
//   2. main-thread queue: callbacks posted by worker threads
//   3. input: key down/up of this frame, pointer, joystick; UI hit tests -> button clicks (Input systems)
//   4. Start for scripts that have not started
//   5. Update
//   6. routines due, then delayed invokes
//   7. physics systems: particles in scaled time, contacts -> OnParticleCollision, triggers
//   8. LateUpdate
//   9. tween systems
//  10. render systems (desktop only)
//  11. memory of destroyed objects freed; a requested scene load happens; prefs changes committed
// Every hook, listener, routine step and posted callback runs inside the fault guard: an exception is
// logged with the object's name and abandons only that step.
class Engine {
 public:
  struct Config {
    // Fixed step of the simulated clock. Usually 1/60.
    double fixedDeltaTime = 1.0 / 60.0;
    // Use the machine's clock instead of the fixed step (desktop).
    bool realTime = false;
  };

  Engine(Config config, std::unique_ptr<Prefs> prefs, Services services, Log& log);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Steps one frame.
  void step();
  // Steps n frames (stops early when quit was requested).
  void stepFrames(int n);

  // Raises OnApplicationPause(paused) on every running script, then commits prefs.
  void setApplicationPaused(bool paused);
  // Every way out ends here once: OnApplicationQuit on every running script, then the final prefs commit.
  void shutdown();
  bool isShutDown() const { return shutDown_; }
  // True while step() runs: the object tree is being walked, so only deferred scene loads are allowed.
  bool inFrame() const { return stepping_; }
  // True once the game asked to quit (the quit service) or a front end requested it.
  bool quitRequested() const;
  void requestQuit() { quitRequested_ = true; }

  // Front end: the drawable size in pixels, handed over before each step and before a redraw. The canvases
  // (at the UI's input pass and before drawing) and the view camera's aspect (before drawing) follow it.
  // A size with a zero or negative side is ignored; headless none is handed.
  void setScreenSize(glm::ivec2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) screenSize_ = pixels;
  }
  std::optional<glm::ivec2> screenSize() const { return screenSize_; }
  // Front end: drawable pixels per window point (per CSS pixel on a page), so the UI can keep its controls
  // a finger wide on a dense phone screen. Usually 1 on a desktop; a value that is not positive is ignored.
  void setScreenDensity(float pixelsPerPoint) {
    if (pixelsPerPoint > 0.0f) screenDensity_ = pixelsPerPoint;
  }
  float screenDensity() const { return screenDensity_; }
  // How much larger than usual the UI is laid out (the player's text size asks for room). Usually 1;
  // values below 1 are ignored.
  void setUiZoom(float zoom) {
    if (zoom >= 1.0f) uiZoom_ = zoom;
  }
  float uiZoom() const { return uiZoom_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Prefs& prefs() { return *prefs_; }
  Input& input() { return input_; }
  SceneManager& scenes() { return scenes_; }
  Services& services() { return services_; }
  Log& log() { return log_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  // The run's record of events (scene loads, and what the game records).
  Transcript& transcript() { return transcript_; }
  RoutineScheduler& routines() { return routines_; }

  // Adds a system that runs at its frame phases, in the order systems were added.
  template <class T>
  T& addSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* system() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  // First active object with this name in any loaded scene (the persistent one included).
  GameObject* find(const std::string& name) const;
  // First live component of this kind on an active object, in any loaded scene.
  template <class T>
  T* findObjectOfType() const {
    T* found = nullptr;
    forEachObject([&](GameObject& o) {
      if (!found && o.activeInHierarchy()) found = o.getComponent<T>();
    });
    return found;
  }
  // Every live component of this kind on active objects.
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    forEachObject([&](GameObject& o) {
      if (!o.activeInHierarchy()) return;
      for (T* c : o.getComponents<T>()) out.push_back(c);
    });
    return out;
  }
  // Visits every live object of the loaded scenes, persistent scene first.
  void forEachObject(const std::function<void(GameObject&)>& visit) const;

  // Scripts in creation order (engine internals and tests).
  const std::vector<Script*>& scripts() const { return scripts_; }
  uint64_t frameCount() const { return time_.frameCount(); }

  // Grows whenever an object or component is added, destroyed, re-parented, moved to another scene or
  // switched on or off, or the active scene changes: lists drawn from the objects stay valid while it holds.
  uint64_t objectsVersion() const { return objectsVersion_; }
  void noteObjectsChanged() { ++objectsVersion_; }
  // Something was destroyed: the end of the frame has memory to free.
  void noteDestroyed() {
    destroyedSinceFree_ = true;
    ++objectsVersion_;
  }

  // Internal: object lifecycle, called by GameObject/Scene.
  void registerComponent(Component& component);
  // Wakes the scripts of one object that has become active: Awake the first time, then OnEnable.
  void wake(GameObject& object);
  void wakeScript(Script& script);
  void retire(std::unique_ptr<Scene> scene);

 private:
  void runStarts();
  // Indices into scripts_ of those that were active and enabled, and for a hook's list not known to leave
  // that hook empty, when objectsVersion_ was `version`.
  struct LiveList {
    std::vector<uint32_t> indices;
    uint64_t version = ~uint64_t{0};
  };
  void runHook(const char* what, void (Script::*hook)(), uint8_t hookBit, LiveList& list);
  template <class Keep, class F>
  void forEachLiveScript(LiveList& list, Keep&& keep, F&& visit);
  void runSystems(FramePhase phase);
  void endOfFrame();
  void freeRetired();

  Config config_;
  Log& log_;
  std::unique_ptr<FrameClock> clock_;
  Time time_;
  std::unique_ptr<Prefs> prefs_;
  Services services_;
  Input input_;
  MainThreadQueue mainThread_;
  Transcript transcript_;
  RoutineScheduler routines_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<Script*> scripts_;
  LiveList unstarted_, updating_, lateUpdating_;
  std::vector<std::unique_ptr<Scene>> retiredScenes_;
  uint64_t objectsVersion_ = 0;
  bool destroyedSinceFree_ = false;
  bool quitRequested_ = false;
  std::optional<glm::ivec2> screenSize_;
  float screenDensity_ = 1.0f;
  float uiZoom_ = 1.0f;
  bool shutDown_ = false;
  bool stepping_ = false;
};

}  // namespace engine
