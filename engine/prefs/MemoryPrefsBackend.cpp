#include "engine/prefs/MemoryPrefsBackend.h"

#include <utility>

namespace engine {

MemoryPrefsBackend::MemoryPrefsBackend(std::map<std::string, PrefValue> initial) : values_(std::move(initial)) {}

std::map<std::string, PrefValue> MemoryPrefsBackend::loadAll() { return values_; }

void MemoryPrefsBackend::commit(const std::vector<PrefChange>& changes, bool clearAllFirst) {
  if (failCommits_) throw PrefsError("memory prefs: commit refused (simulated failure)");
  if (clearAllFirst) values_.clear();
  for (const PrefChange& change : changes) {
    if (change.value) {
      values_.insert_or_assign(change.key, *change.value);
    } else {
      values_.erase(change.key);
    }
  }
  lastCommit_ = changes;
  ++commitCount_;
}

}  // namespace engine
