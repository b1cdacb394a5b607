/*
 * Keeps the preferences in one map: loadAll() hands out a copy of it, and commit() edits it in
 * place once both refusal checks have passed.
 */
#include "engine/prefs/MemoryPrefsBackend.h"

#include <utility>

namespace engine {

MemoryPrefsBackend::MemoryPrefsBackend(std::map<std::string, PrefValue> initial) : values_(std::move(initial)) {}

MemoryPrefsBackend::MemoryPrefsBackend(std::map<std::string, PrefValue> initial, std::string cannotSave)
    : values_(std::move(initial)), cannotSave_(std::move(cannotSave)) {}

std::map<std::string, PrefValue> MemoryPrefsBackend::loadAll() { return values_; }

void MemoryPrefsBackend::commit(const std::vector<PrefChange>& changes, bool clearAllFirst) {
  if (failCommits_) throw PrefsError("memory prefs: commit refused (simulated failure)");
  if (!cannotSave_.empty()) throw PrefsError("the data folder cannot be used, so nothing is saved", cannotSave_);
  // The clear must come before the loop, or it would wipe the values this same commit brings:
  // clearing with a=1 queued leaves just a=1.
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
