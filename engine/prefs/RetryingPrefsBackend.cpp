/*
 * Serves the starting values and refuses commits until a store opens, then forwards each call to
 * it.
 */
#include "engine/prefs/RetryingPrefsBackend.h"

#include <utility>

namespace engine {

RetryingPrefsBackend::RetryingPrefsBackend(std::map<std::string, PrefValue> values, std::string cause,
                                           std::string where, std::function<std::unique_ptr<PrefsBackend>()> reopen)
    : values_(std::move(values)), cause_(std::move(cause)), where_(std::move(where)), reopen_(std::move(reopen)) {}

// Commits never alter values_, so before opening this returns just the starting values.
std::map<std::string, PrefValue> RetryingPrefsBackend::loadAll() { return store_ ? store_->loadAll() : values_; }

void RetryingPrefsBackend::commit(const std::vector<PrefChange>& changes, bool clearAllFirst) {
  // An opened store is kept even if its commit throws; an empty reopen_ is skipped, as calling it
  // would throw std::bad_function_call.
  if (!store_ && reopen_) store_ = reopen_();
  if (!store_) throw PrefsError(where_ + " cannot be opened yet, so nothing is saved", cause_);
  store_->commit(changes, clearAllFirst);
}

std::string RetryingPrefsBackend::describe() const { return store_ ? store_->describe() : where_ + " (not open yet)"; }

}  // namespace engine
