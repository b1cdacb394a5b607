/*
 * Runs coroutines and delayed calls on behalf of host scripts, timed by the clock in time_. start
 * runs a routine at once up to its first suspension; each step then resumes the routines whose
 * wait is over and afterwards calls the invokes that fell due. Ending a routine marks its entry
 * cancelled, and sweep erases marked entries only when running_ is zero, so a routine may start or
 * stop others, or itself, while it executes.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/base/Guard.h"
#include "engine/time/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() = default;

void RoutineScheduler::start(RoutineHost& host, Routine routine) {
  if (!routine.valid()) return;
  auto entry = std::make_unique<Entry>(Entry{std::move(routine), HostRef(host)});
  // Entries live on the heap, so this reference survives the vector growing when the routine
  // starts others.
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  if (!resume(e)) e.cancelled = true;
  sweep();
}

bool RoutineScheduler::resume(Entry& entry) {
  RoutineHost* host = entry.host.get();
  const std::string subject = host ? host->routineHostName() : std::string("destroyed host");
  ++running_;
  const bool ok = runGuarded("routine", subject, [&] { entry.routine.resume(); });
  --running_;
  // False tells the caller to cancel the entry: the routine either threw or ran to its end.
  if (!ok || entry.routine.done()) return false;
  // Remembering the frame keeps step from resuming the routine in the frame it suspended in, even
  // after a zero-second wait.
  entry.suspendedFrame = time_.frameCount();
  arm(entry);
  return true;
}

void RoutineScheduler::arm(Entry& entry) {
  RoutineWait& w = entry.routine.wait();
  if (w.armed) return;
  w.armed = true;
  // The deadline is fixed once per suspension: a 2 second wait begun at game time 10 is ready at
  // 12.
  if (w.kind == RoutineWait::Kind::GameSeconds) w.readyAt = time_.time() + w.seconds;
  if (w.kind == RoutineWait::Kind::RealSeconds) w.readyAt = time_.unscaledTime() + w.seconds;
}

bool RoutineScheduler::due(Entry& entry) const {
  RoutineWait& w = entry.routine.wait();
  switch (w.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::GameSeconds: return time_.time() >= w.readyAt - 1e-9;
    case RoutineWait::Kind::RealSeconds: return time_.unscaledTime() >= w.readyAt - 1e-9;
    case RoutineWait::Kind::Until: {
      bool ready = false;
      RoutineHost* host = entry.host.get();
      const bool ok = runGuarded("routine condition", host ? host->routineHostName() : std::string("?"),
                                 [&] { ready = w.until(); });
      if (!ok) entry.routine = Routine();  // a faulting condition abandons its routine
      return ok && ready;
    }
  }
  return false;
}

bool RoutineScheduler::hostRunnable(const Entry& entry) const {
  RoutineHost* host = entry.host.get();
  return host && host->routinesMayRun();
}

void RoutineScheduler::stopAll(const RoutineHost& host) {
  for (auto& e : entries_) {
    if (e->host.hosts(host)) e->cancelled = true;
  }
  sweep();
}

void RoutineScheduler::invokeLater(RoutineHost& target, std::string operation, double delaySeconds, OpArg arg) {
  delayed_.push_back(Delayed{HostRef(target), std::move(operation), time_.time() + delaySeconds, std::move(arg)});
}

void RoutineScheduler::step() {
  const uint64_t frame = time_.frameCount();
  // Routines started during the loop land past this count and are left for a later step.
  const std::size_t count = entries_.size();
  ++running_;  // nothing is erased while the loop walks the entries
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.cancelled) continue;
    if (!hostRunnable(e)) {
      e.cancelled = true;
      continue;
    }
    if (e.suspendedFrame == frame) continue;
    if (!due(e)) {
      // due empties the routine when its condition faulted; an entry kept after that would make
      // the next step read the wait of a null handle.
      if (!e.routine.valid()) e.cancelled = true;
      continue;
    }
    if (!resume(e)) e.cancelled = true;
  }
  --running_;
  sweep();

  const double now = time_.time();
  std::vector<Delayed> ready;
  // Due invokes gather at the back in the order they were queued, not by due time. They leave
  // delayed_ before any is called, so an operation may call invokeLater without disturbing the
  // loop; even a zero delay then waits for another step.
  auto split = std::stable_partition(delayed_.begin(), delayed_.end(),
                                     [now](const Delayed& d) { return d.dueAt > now + 1e-9; });
  ready.assign(std::make_move_iterator(split), std::make_move_iterator(delayed_.end()));
  delayed_.erase(split, delayed_.end());
  for (auto& d : ready) {
    if (RoutineHost* target = d.target.get()) target->callDueOperation(d.operation, d.arg);
  }
  // Invokes on destroyed targets end.
  std::erase_if(delayed_, [](const Delayed& d) { return !d.target.get(); });
}

void RoutineScheduler::sweep() {
  // A routine may cancel itself while running; its frame is destroyed only once nothing is executing.
  if (running_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->cancelled; });
}

std::size_t RoutineScheduler::routineCount() const {
  // Cancelled entries still waiting for the sweep are not counted.
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->cancelled; }));
}

std::size_t RoutineScheduler::routineCount(const RoutineHost& host) const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [&](const auto& e) { return !e->cancelled && e->host.hosts(host); }));
}

}  // namespace engine
