/*
 * Each frame compares the item on show with the stored choice and purchases, then words the mark
 * line and the select button to match.
 */
#include "game/frontend/StoreItemMarks.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/frontend/SelectionStoreHandler.h"

std::string StoreItemMarks::markFor(bool chosen, bool owned) {
  if (chosen) return "Selected";
  return owned ? "Owned" : "";
}

void StoreItemMarks::LateUpdate() {
  const SelectionStoreHandler* s = store.get();
  if (!s) return;
  const int k = s->currentSelected;
  // With nothing stored yet, item 0 counts as the chosen one.
  const bool chosen = prefs().getInt("currentSelectedPlayer", 0) == k;
  const bool owned = prefs().getInt("UnlockedPlayer" + std::to_string(k), 0) == 1;
  if (engine::Text* m = mark.get()) m->text = markFor(chosen, owned);
  if (engine::Text* label = selectLabel.get()) label->text = chosen ? "Selected" : "Select";
}
