#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Script.h"
#include "engine/render/Material.h"

class SelectionStoreHandler;

// Puts the store item on show forward: full size and colour at the camera's x, its neighbours smaller and
// washed towards the sky's colour as they lie farther off, so one item at a time reads as the one meant.
// Follows the camera's glide.
class StoreItemFocus : public engine::Script {
 public:
  engine::Ref<SelectionStoreHandler> store;
  // Metres between two items: an item this far from the camera's x is at its smallest and palest.
  float spacing = 2.2f;
  float neighbourScale = 0.62f;
  // How far a neighbour's colours go towards `haze` (0 none, 1 all the way).
  float neighbourHaze = 0.55f;
  glm::vec4 haze{0.8f, 0.88f, 0.96f, 1.0f};

  void Start() override;
  void LateUpdate() override;

  // 0 for the item at the camera's x, rising to 1 at `spacing` away and beyond.
  float offCentre(float itemX, float cameraX) const;

 private:
  struct Tinted {
    engine::Ref<engine::GameObject> item;
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<glm::vec4> colours;
  };
  std::vector<Tinted> items_;
};
