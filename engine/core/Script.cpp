/*
 * Raises the enable hooks in pairs and runs a script's named operations and routines. Both kinds
 * share one table keyed by name: a call finds the entry, runs it through runGuarded and logs an
 * unknown name or an argument the entry turns down. Routines and delayed calls go to the engine's
 * scheduler with this script as host.
 */
#include "engine/core/Script.h"

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

void Script::onEnabledChanged(bool enabled) {
  // A change made before Awake raises nothing here, so OnEnable cannot run ahead of it.
  if (!awoken_) return;
  if (enabled) {
    raiseEnable();
  } else {
    raiseDisable();
  }
}

void Script::raiseEnable() {
  if (enableRaised_) return;
  // Set before the hook runs, so an OnEnable that disables its own script still gets the matching
  // OnDisable.
  enableRaised_ = true;
  runGuarded("OnEnable", name(), [this] { OnEnable(); });
}

void Script::raiseDisable() {
  if (!enableRaised_) return;
  enableRaised_ = false;
  runGuarded("OnDisable", name(), [this] { OnDisable(); });
}

void Script::startRoutine(Routine routine) {
  if (!alive() || !gameObject().activeInHierarchy()) {
    log().error("cannot start a routine on '" + name() + "': its object is inactive");
    return;
  }
  engine().routines().start(*this, std::move(routine));
}

void Script::startRoutine(std::string_view operation, const OpArg& arg) {
  auto it = operations_.find(operation);
  // Entries made by defineOperation have no makeRoutine, so they are refused here like unknown
  // names.
  if (it == operations_.end() || !it->second.makeRoutine) {
    refuseUnknownOperation(operation, "routine");
    return;
  }
  if (!alive() || !gameObject().activeInHierarchy()) {
    log().error("cannot start routine '" + std::string(operation) + "' on '" + name() + "': its object is inactive");
    return;
  }
  std::optional<Routine> routine;
  const bool ok = runGuarded("routine start", name(), [&] { routine = it->second.makeRoutine(arg); });
  if (!ok) return;
  // Empty after a good run means the argument did not fit, such as any value given to a routine
  // that takes none.
  if (!routine) {
    log().error("routine '" + std::string(operation) + "' of '" + name() + "' expects " + it->second.expects +
                ", got " + opArgKind(arg));
    return;
  }
  engine().routines().start(*this, std::move(*routine));
}

void Script::stopAllRoutines() { engine().routines().stopAll(*this); }

bool Script::routinesMayRun() const { return gameObject().activeInHierarchy(); }

void Script::refuseUnknownOperation(std::string_view operation, const char* what) const {
  std::string known;
  for (const auto& [opName, op] : operations_) known += (known.empty() ? "" : ", ") + opName;
  log().error("'" + name() + "' has no " + what + " named '" + std::string(operation) + "'; its operations are: " +
              (known.empty() ? "none" : known));
}

bool Script::invoke(std::string_view operation, double delaySeconds, const OpArg& arg) {
  if (!hasOperation(operation)) {
    refuseUnknownOperation(operation, "operation");
    return false;
  }
  // Only the name has been checked so far. The argument is checked when the call falls due and
  // goes through callOperation, so true here does not promise that it will be accepted.
  engine().routines().invokeLater(*this, std::string(operation), delaySeconds, arg);
  return true;
}

bool Script::callOperation(std::string_view operation, const OpArg& arg) {
  auto it = operations_.find(operation);
  if (it == operations_.end()) {
    refuseUnknownOperation(operation, "operation");
    return false;
  }
  bool accepted = false;
  // A string_view need not end in a null, so c_str() needs this copy.
  const std::string op(operation);
  const bool ok = runGuarded(op.c_str(), name(), [&] { accepted = it->second.call(arg); });
  if (ok && !accepted) {
    log().error("operation '" + op + "' of '" + name() + "' expects " + it->second.expects + ", got " + opArgKind(arg));
  }
  return ok && accepted;
}

bool Script::hasOperation(std::string_view operation) const { return operations_.find(operation) != operations_.end(); }

Time& Script::time() const { return engine().time(); }
Prefs& Script::prefs() const { return engine().prefs(); }
Input& Script::input() const { return engine().input(); }
SceneManager& Script::scenes() const { return engine().scenes(); }
Services& Script::services() const { return engine().services(); }
Log& Script::log() const { return engine().log(); }

}  // namespace engine
