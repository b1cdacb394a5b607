/*
 * Polls the preferences store late in every frame and shows or hides a panel to match; the first
 * copy to wake becomes the shared instance.
 */
#include "game/state/SaveFailedNotice.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"

engine::Ref<SaveFailedNotice> SaveFailedNotice::instance;

void SaveFailedNotice::Awake() {
  if (!instance) {
    instance = this;
    engine::dontDestroyOnLoad(gameObject());
    return;
  }
  engine::destroy(gameObject());
}

void SaveFailedNotice::LateUpdate() {
  const bool failing = prefs().unsaved();
  if (failing && message) message->text = "Progress can't be saved: " + prefs().saveFailure();
  // Compared first, so setActive runs only on a change.
  if (panel && panel->activeSelf() != failing) panel->setActive(failing);
}
