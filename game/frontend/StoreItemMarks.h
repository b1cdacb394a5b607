#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Script.h"

namespace engine {
class Text;
}
class SelectionStoreHandler;

// Under the store's item name: "Selected" for the item the player plays with, "Owned" for another item
// bought earlier, nothing for one still for sale (its price shows). The select button reads "Selected"
// on the chosen item and "Select" on the others.
class StoreItemMarks : public engine::Script {
 public:
  engine::Ref<SelectionStoreHandler> store;
  engine::Ref<engine::Text> mark;
  engine::Ref<engine::Text> selectLabel;

  // What the mark line says for item k.
  static std::string markFor(bool chosen, bool owned);

  void LateUpdate() override;
};
