#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Script.h"

class SelectionStoreHandler;

// Shows only the store items near the camera: the one on show and its neighbours, never one far enough
// out to sit under the arrows or past the screen's edge. Follows the camera's glide, so a neighbour
// appears as the camera comes near it.
class StoreRowWindow : public engine::Script {
 public:
  engine::Ref<SelectionStoreHandler> store;
  // Items farther than this from the camera's x, in metres, are hidden.
  float reach = 2.5f;

  void LateUpdate() override;
};
