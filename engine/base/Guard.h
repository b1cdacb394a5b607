#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class FaultSink;

// Where caught faults go. The engine installs its log; without one faults go to stderr.
void setFaultSink(FaultSink* sink);
FaultSink* faultSink();

// Logs a fault caught while running `what` on the object named `subject`. Repeats are counted.
void reportFault(std::string_view what, std::string_view subject, std::string_view message);

// Runs one step (a hook, listener, routine step or posted callback) so that an exception abandons only
// that step: it is logged with the object's name and the frame goes on. Returns false on a fault.
template <class F>
bool runGuarded(std::string_view what, std::string_view subject, F&& step) noexcept {
  try {
    std::forward<F>(step)();
    return true;
  } catch (const std::exception& e) {
    reportFault(what, subject, e.what());
  } catch (...) {
    reportFault(what, subject, "unknown exception");
  }
  return false;
}

}  // namespace engine
