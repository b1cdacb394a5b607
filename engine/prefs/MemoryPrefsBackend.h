#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/prefs/PrefsBackend.h"

namespace engine {

// Keeps preferences in memory only (tests, and the fallback when the data dir is unusable). Counts
// commits so tests can check that a frame's changes go out in one transaction.
class MemoryPrefsBackend : public PrefsBackend {
 public:
  explicit MemoryPrefsBackend(std::map<std::string, PrefValue> initial = {});
  // The stand-in for a data dir that cannot be used: every commit fails with this cause, so the game
  // knows its progress is not saved.
  MemoryPrefsBackend(std::map<std::string, PrefValue> initial, std::string cannotSave);

  std::map<std::string, PrefValue> loadAll() override;
  void commit(const std::vector<PrefChange>& changes, bool clearAllFirst) override;
  std::string describe() const override { return "memory"; }

  // Number of successful commit() calls so far.
  int commitCount() const { return commitCount_; }
  // The changes of the most recent successful commit.
  const std::vector<PrefChange>& lastCommit() const { return lastCommit_; }
  // While set, commit() throws PrefsError and stores nothing (tests of a failing disk).
  void setFailCommits(bool fail) { failCommits_ = fail; }
  // What a later loadAll() would return.
  const std::map<std::string, PrefValue>& stored() const { return values_; }

 private:
  std::map<std::string, PrefValue> values_;
  std::vector<PrefChange> lastCommit_;
  int commitCount_ = 0;
  bool failCommits_ = false;
  std::string cannotSave_;
};

}  // namespace engine
