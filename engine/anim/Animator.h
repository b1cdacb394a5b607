#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// Integer parameters that drive a model's animation (the front end reads them to bob or spin a model).
// Any name may be set; a parameter never set reads 0. Every set is recorded with the frame it came in.
class Animator : public Component {
 public:
  struct Change {
    std::string name;
    int value = 0;
    uint64_t frame = 0;
  };

  void setInteger(const std::string& name, int value);
  // 0 for a parameter never set.
  int getInteger(const std::string& name) const;
  bool hasParameter(const std::string& name) const { return integers_.count(name) != 0; }
  const std::map<std::string, int>& integers() const { return integers_; }

  // The most recent sets (at most kHistory), oldest first.
  const std::deque<Change>& history() const { return history_; }
  static constexpr std::size_t kHistory = 256;

 private:
  std::map<std::string, int> integers_;
  std::deque<Change> history_;
};

}  // namespace engine
