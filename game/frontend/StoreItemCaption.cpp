/*
 * Each frame puts the name at the store's selected index into its own object's Text, or blank text
 * when no name has that index.
 */
#include "game/frontend/StoreItemCaption.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frontend/SelectionStoreHandler.h"

void StoreItemCaption::LateUpdate() {
  auto* text = gameObject().getComponent<engine::Text>();
  const SelectionStoreHandler* s = store.get();
  if (!text || !s) return;
  const int k = s->currentSelected;
  text->text = k >= 0 && k < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(k)] : "";
}
