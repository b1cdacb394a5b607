#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/routine/Operation.h"
#include "engine/routine/Routine.h"

namespace engine {

class Script;
class Time;

// Resumes routines and delayed invokes at step 6 of the frame. A routine is dropped when its host is
// destroyed or its host's object deactivated; a delayed invoke only when its target is destroyed.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();

  // Runs the routine to its first suspension and keeps it if it is not done.
  void start(Script& host, Routine routine);
  void stopAll(const Script& host);
  void invokeLater(Script& target, std::string operation, double delaySeconds, OpArg arg);

  // Step 6: resumes due routines (not those that suspended this frame), then due invokes.
  void step();
  // Number of live routines (tests).
  std::size_t routineCount() const;
  std::size_t routineCount(const Script& host) const;

 private:
  struct Entry {
    Routine routine;
    Ref<Script> host;
    uint64_t suspendedFrame = 0;
    bool cancelled = false;
  };
  struct Delayed {
    Ref<Script> target;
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
