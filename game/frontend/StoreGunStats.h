#pragma once

#include <array>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "game/content/GameContent.h"

namespace engine {
class Image;
}

class SelectionStoreHandler;

// The store's card of three short bars for the gun on show (reach, spread, brush size), each filled as
// that gun's value against the largest of the store's items; hidden while a character is on show.
class StoreGunStats : public engine::Script {
 public:
  enum Stat { Reach, Spread, Brush };
  static constexpr int kStats = 3;

  engine::Ref<SelectionStoreHandler> store;
  engine::Ref<engine::GameObject> card;
  std::array<engine::Ref<engine::Image>, kStats> bars;

  // Reads each item's kind and bar fills from the content.
  void setItems(const std::vector<StoreItemDef>& items);
  void LateUpdate() override;

  // The fills of item k's bars (0 to 1), empty for an item that is not a gun or out of range.
  std::vector<float> fillsOf(int k) const;

 private:
  struct Entry {
    bool gun = false;
    std::array<float, kStats> fills{};
  };
  std::vector<Entry> entries_;
};
