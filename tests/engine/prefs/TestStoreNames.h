#pragma once

#include "engine/prefs/SqliteStoreNames.h"

// The names an app gives its store. The engine's tests use names of their own, so nothing here passes
// only because one app's names are built in.
inline engine::SqliteStoreNames testStoreNames() {
  return engine::SqliteStoreNames{"testgame", "test_prefs", 0x54535447, "testgame.lock"};
}
