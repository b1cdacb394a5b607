#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/prefs/PrefsBackend.h"

namespace engine {

// Stands in for a store that could not be opened for writing at start (a full disk, an I/O error, a
// folder that cannot be written yet). Reads come from the values it was given; each commit first tries to
// open the store again, and fails as the memory fallback does while it cannot. Prefs keeps every failed
// change queued and backs off between tries, so once the store opens, the first commit carries everything
// the run changed.
class RetryingPrefsBackend : public PrefsBackend {
 public:
  // `reopen` returns the store once it can be written, else null. `cause` is why nothing is saved, in
  // the player's words; `where` names the store for messages.
  RetryingPrefsBackend(std::map<std::string, PrefValue> values, std::string cause, std::string where,
                       std::function<std::unique_ptr<PrefsBackend>()> reopen);

  std::map<std::string, PrefValue> loadAll() override;
  void commit(const std::vector<PrefChange>& changes, bool clearAllFirst) override;
  std::string describe() const override;

  // True once the store opened.
  bool opened() const { return store_ != nullptr; }

 private:
  std::map<std::string, PrefValue> values_;
  std::string cause_;
  std::string where_;
  std::function<std::unique_ptr<PrefsBackend>()> reopen_;
  std::unique_ptr<PrefsBackend> store_;
};

}  // namespace engine
