#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PrefValue.h"

namespace engine {

// Raised by a backend that cannot read or write its storage; the message says what and where, the cause
// says it in the player's words ("the disk is full").
class PrefsError : public std::runtime_error {
 public:
  explicit PrefsError(const std::string& message, std::string cause = "the save file cannot be written")
      : std::runtime_error(message), cause_(std::move(cause)) {}
  const std::string& cause() const { return cause_; }

 private:
  std::string cause_;
};

// Where preferences live between runs. Prefs reads everything once and then only commits changes.
class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  // Every stored key with its value. Throws PrefsError when the storage cannot be read.
  virtual std::map<std::string, PrefValue> loadAll() = 0;
  // Applies the changes in one transaction (after deleting every key when clearAllFirst): all of them or
  // none. Throws PrefsError on failure, leaving the storage as it was.
  virtual void commit(const std::vector<PrefChange>& changes, bool clearAllFirst) = 0;
  // "memory" or the path of the store file.
  virtual std::string describe() const = 0;
};

}  // namespace engine
