#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Script.h"

class SelectionStoreHandler;

// Keeps the store's caption on the name of the item in front of the camera.
class StoreItemCaption : public engine::Script {
 public:
  engine::Ref<SelectionStoreHandler> store;
  // Item names in store order.
  std::vector<std::string> names;

  void LateUpdate() override;
};
