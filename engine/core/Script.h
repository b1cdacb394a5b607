#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/routine/Operation.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHost.h"

namespace engine {

class Collider;
class Input;
class Log;
class Prefs;
class SceneManager;
class Time;
struct Services;

// A component with game code. Hooks, in the engine's frame order (see Engine.h):
//   Awake      once, when the object first becomes active in the hierarchy (at scene load, or inside the
//              SetActive call that activates it); OnEnable follows it there and on every later activation.
//   Start      once, before the script's first Update.
//   Update, LateUpdate   every frame.
//   OnParticleCollision(particle system's object), OnTriggerEnter(other collider)   from physics.
//   OnApplicationPause(bool), OnApplicationQuit, OnDestroy.
// Hooks run only while the object is active in the hierarchy and the script is enabled.
class Script : public Component, public RoutineHost {
 public:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // A class that leaves Update or LateUpdate as they are is found out by its first call and skipped after.
  virtual void Update() { unusedHooks_ |= kUpdateHook; }
  virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }
  virtual void OnParticleCollision(GameObject& /*other*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}

  // Starts a routine hosted on this script: runs it now to its first suspension. It stops when this
  // script's object is deactivated or destroyed (not when the script is merely disabled). On an inactive
  // host it logs an error and does nothing.
  void startRoutine(Routine routine);
  // Starts a routine operation of this script's table by name.
  void startRoutine(std::string_view operation, const OpArg& arg = {});
  // Stops every routine hosted on this script.
  void stopAllRoutines();

  // Calls the named operation after `delaySeconds` of game time. Survives deactivation, ends on destroy.
  // A name not in the table is refused and logged with the names there are (false).
  bool invoke(std::string_view operation, double delaySeconds, const OpArg& arg = {});
  // Calls a named operation now. An unknown name or a wrong argument kind is a logged error (false).
  bool callOperation(std::string_view operation, const OpArg& arg = {});
  bool hasOperation(std::string_view operation) const;
  const OperationTable& operations() const { return operations_; }

  // The engine's parts, for game code.
  Time& time() const;
  Prefs& prefs() const;
  Input& input() const;
  SceneManager& scenes() const;
  Services& services() const;
  Log& log() const;

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 protected:
  // Registers a named operation taking nothing or one argument.
  template <class S>
  void defineOperation(std::string name, void (S::*fn)()) {
    S* self = static_cast<S*>(this);
    operations_[std::move(name)] = Operation{[self, fn](const OpArg& a) {
                                               if (a.index() != 0) return false;
                                               (self->*fn)();
                                               return true;
                                             },
                                             {}, "nothing"};
  }
  template <class S, class A>
  void defineOperation(std::string name, void (S::*fn)(A)) {
    S* self = static_cast<S*>(this);
    operations_[std::move(name)] = Operation{[self, fn](const OpArg& a) {
                                               auto v = opArgAs<std::decay_t<A>>(a);
                                               if (!v) return false;
                                               (self->*fn)(*v);
                                               return true;
                                             },
                                             {}, kindName<std::decay_t<A>>()};
  }
  // Registers a routine operation (started with startRoutine(name) or bound to a button).
  template <class S>
  void defineRoutine(std::string name, Routine (S::*fn)()) {
    S* self = static_cast<S*>(this);
    Operation op;
    op.makeRoutine = [self, fn](const OpArg& a) -> std::optional<Routine> {
      if (a.index() != 0) return std::nullopt;
      return (self->*fn)();
    };
    op.call = [self, fn](const OpArg& a) {
      if (a.index() != 0) return false;
      self->startRoutine((self->*fn)());
      return true;
    };
    operations_[std::move(name)] = std::move(op);
  }
  template <class S, class A>
  void defineRoutine(std::string name, Routine (S::*fn)(A)) {
    S* self = static_cast<S*>(this);
    Operation op;
    op.makeRoutine = [self, fn](const OpArg& a) -> std::optional<Routine> {
      auto v = opArgAs<std::decay_t<A>>(a);
      if (!v) return std::nullopt;
      return (self->*fn)(*v);
    };
    op.call = [self, fn](const OpArg& a) {
      auto v = opArgAs<std::decay_t<A>>(a);
      if (!v) return false;
      self->startRoutine((self->*fn)(*v));
      return true;
    };
    op.expects = kindName<std::decay_t<A>>();
    operations_[std::move(name)] = std::move(op);
  }

  void onEnabledChanged(bool enabled) override;

 private:
  // What the routine scheduler asks of a host.
  const Object& routineObject() const override { return *this; }
  bool routinesMayRun() const override;
  const std::string& routineHostName() const override { return name(); }
  void callDueOperation(std::string_view operation, const OpArg& arg) override { callOperation(operation, arg); }

  template <class T>
  static const char* kindName() {
    if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else return "object";
  }

  friend class Engine;
  friend class GameObject;
  friend void retireComponent(Component& component);
  // OnEnable/OnDisable come in pairs: OnDisable only follows an OnEnable.
  void raiseEnable();
  void raiseDisable();
  // Logs a name that is not in the operation table, with the names that are.
  void refuseUnknownOperation(std::string_view operation, const char* what) const;

  OperationTable operations_;
  bool enableRaised_ = false;
  static constexpr uint8_t kUpdateHook = 1, kLateUpdateHook = 2;
  bool awoken_ = false;
  bool started_ = false;
  uint8_t unusedHooks_ = 0;
};

}  // namespace engine
