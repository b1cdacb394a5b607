/*
 * Wraps a prefs backend so that each commit which returns normally is followed by a request to
 * sync browser storage; loads and descriptions pass straight through.
 */
#include "web/StorageSync.h"

#include <emscripten.h>

namespace web {
namespace {

class SyncingBackend : public engine::PrefsBackend {
 public:
  explicit SyncingBackend(std::unique_ptr<engine::PrefsBackend> inner) : inner_(std::move(inner)) {}

  std::map<std::string, engine::PrefValue> loadAll() override { return inner_->loadAll(); }
  void commit(const std::vector<engine::PrefChange>& changes, bool clearAllFirst) override {
    inner_->commit(changes, clearAllFirst);
    // Comes after the inner commit so the sync can include the new values; if that commit throws,
    // no sync is requested.
    requestBrowserStorageSync();
  }
  std::string describe() const override { return inner_->describe(); }

 private:
  std::unique_ptr<engine::PrefsBackend> inner_;
};

}  // namespace

std::unique_ptr<engine::PrefsBackend> withBrowserStorageSync(std::unique_ptr<engine::PrefsBackend> inner) {
  return std::make_unique<SyncingBackend>(std::move(inner));
}

void requestBrowserStorageSync() {
  EM_ASM({
    if (Module.washdayStorage) Module.washdayStorage.requestSync();
  });
}

}  // namespace web
