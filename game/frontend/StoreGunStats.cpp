/*
 * Turns the jet range, spread and brush radius of the store's items into bar fills and shows them
 * for the gun on display. setItems() works the fills out once; LateUpdate() then follows the
 * store's index on its own. Items that are not guns keep an entry too, so positions match the
 * store's, but they hide the card.
 */
#include "game/frontend/StoreGunStats.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/frontend/SelectionStoreHandler.h"

namespace {

// A bar never reads as empty: the weakest gun still sprays.
constexpr float kLeastFill = 0.15f;

std::array<float, StoreGunStats::kStats> statsOf(const StoreItemDef& item) {
  return {item.jetRange, item.jetSpreadDegrees, item.brushRadius};
}

}  // namespace

void StoreGunStats::setItems(const std::vector<StoreItemDef>& items) {
  std::array<float, kStats> largest{};
  for (const StoreItemDef& item : items) {
    const auto stats = statsOf(item);
    for (int s = 0; s < kStats; ++s) largest[s] = std::max(largest[s], stats[s]);
  }
  entries_.clear();
  for (const StoreItemDef& item : items) {
    Entry e;
    e.gun = item.kind == StoreItemKind::Gun;
    const auto stats = statsOf(item);
    for (int s = 0; s < kStats; ++s) {
      // With a largest range of 8, a range of 4 fills 0.5, and 1 gives 0.125, raised to 0.15. The
      // test for 0 avoids dividing by it.
      e.fills[s] = largest[s] > 0.0f ? std::clamp(stats[s] / largest[s], kLeastFill, 1.0f) : kLeastFill;
    }
    entries_.push_back(e);
  }
}

std::vector<float> StoreGunStats::fillsOf(int k) const {
  if (k < 0 || k >= static_cast<int>(entries_.size()) || !entries_[static_cast<std::size_t>(k)].gun) return {};
  const auto& f = entries_[static_cast<std::size_t>(k)].fills;
  return {f.begin(), f.end()};
}

void StoreGunStats::LateUpdate() {
  const SelectionStoreHandler* s = store.get();
  const std::vector<float> fills = s ? fillsOf(s->currentSelected) : std::vector<float>{};
  if (engine::GameObject* c = card.get(); c && c->activeSelf() != !fills.empty()) c->setActive(!fills.empty());
  for (std::size_t i = 0; i < fills.size() && i < bars.size(); ++i) {
    if (engine::Image* bar = bars[i].get()) bar->setFillAmount(fills[i]);
  }
}
