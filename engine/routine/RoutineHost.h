#pragma once

#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/routine/Operation.h"

namespace engine {

// What the routine scheduler needs of the script its routines and delayed invokes run on, so that the
// scheduler knows nothing of game objects: the object whose life they follow, whether routines may run,
// a name for fault reports, and the named operations an invoke calls.
class RoutineHost {
 public:
  // The host itself: once it is destroyed its routines and invokes end.
  virtual const Object& routineObject() const = 0;
  // False while the host's game object is inactive in the hierarchy: its routines end.
  virtual bool routinesMayRun() const = 0;
  // The object's name, for fault reports.
  virtual const std::string& routineHostName() const = 0;
  // A delayed invoke fell due: calls the named operation.
  virtual void callDueOperation(std::string_view operation, const OpArg& arg) = 0;

 protected:
  ~RoutineHost() = default;
};

}  // namespace engine
