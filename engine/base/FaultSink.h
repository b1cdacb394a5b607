#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where the guard sends the faults it catches (the run's log implements it).
class FaultSink {
 public:
  // `key` names the fault (what, subject and message together) so repeats can be counted.
  virtual void fault(const std::string& key, std::string_view message) = 0;

 protected:
  ~FaultSink() = default;
};

}  // namespace engine
