#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/routine/Operation.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHost.h"

namespace engine {

class Time;

// Resumes routines and delayed invokes at step 6 of the frame. A routine is dropped when its host is
// destroyed or its host's object deactivated; a delayed invoke only when its target is destroyed.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();

  // Runs the routine to its first suspension and keeps it if it is not done.
  void start(RoutineHost& host, Routine routine);
  void stopAll(const RoutineHost& host);
  void invokeLater(RoutineHost& target, std::string operation, double delaySeconds, OpArg arg);

  // Step 6: resumes due routines (not those that suspended this frame), then due invokes.
  void step();
  // Number of live routines (tests).
  std::size_t routineCount() const;
  std::size_t routineCount(const RoutineHost& host) const;

 private:
  // A host while its object lives: the pointer is read only after the object table says the id is still
  // alive, and a destroyed object's memory lasts until the end of the frame.
  struct HostRef {
    ObjectId id;
    RoutineHost* host = nullptr;
    explicit HostRef(RoutineHost& h) : id(h.routineObject().objectId()), host(&h) {}
    RoutineHost* get() const { return lookupObject(id) ? host : nullptr; }
    bool hosts(const RoutineHost& h) const { return id == h.routineObject().objectId(); }
  };
  struct Entry {
    Routine routine;
    HostRef host;
    uint64_t suspendedFrame = 0;
    bool cancelled = false;
  };
  struct Delayed {
    HostRef target;
    std::string operation;
    double dueAt;
    OpArg arg;
  };

  // Returns false when the routine finished or faulted.
  bool resume(Entry& entry);
  void arm(Entry& entry);
  bool due(Entry& entry) const;
  bool hostRunnable(const Entry& entry) const;
  void sweep();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Delayed> delayed_;
  int running_ = 0;
};

}  // namespace engine
