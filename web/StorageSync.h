#pragma once

#include <memory>

#include "engine/prefs/PrefsBackend.h"

namespace web {

// The page's data folder is a file system in memory over the browser's IndexedDB (IDBFS). This backend
// passes everything to `inner` and, after each commit that succeeded, asks the page to copy the folder
// to IndexedDB. The copy starts later, between frames, so it never sees half a commit; the page runs one
// copy at a time and folds requests made meanwhile into one more (web/storage.js).
std::unique_ptr<engine::PrefsBackend> withBrowserStorageSync(std::unique_ptr<engine::PrefsBackend> inner);

// Asks the page for a copy now (also done by the page itself when it is hidden or left).
void requestBrowserStorageSync();

}  // namespace web
