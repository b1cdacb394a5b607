/*
 * Start walks each store item's object tree once and records its materials with the colours they
 * had then. LateUpdate scales and tints every recorded item by its distance from the camera,
 * starting from those records and never from the last frame's result.
 */
#include "game/frontend/StoreItemFocus.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/frontend/SelectionStoreHandler.h"

void StoreItemFocus::Start() {
  items_.clear();
  const SelectionStoreHandler* s = store.get();
  if (!s) return;
  for (const auto& item : s->objectSelected) {
    Tinted t;
    t.item = item;
    std::function<void(engine::GameObject&)> collect = [&](engine::GameObject& o) {
      if (auto* renderer = o.getComponent<engine::MeshRenderer>()) {
        // The item's own copies, so tinting it never reaches a shared material.
        for (const auto& m : renderer->materials()) {
          t.materials.push_back(m);
          t.colours.push_back(m->color);
        }
      }
      for (std::size_t i = 0; i < o.childCount(); ++i) {
        if (engine::GameObject* c = o.child(i)) collect(*c);
      }
    };
    if (item) collect(*item);
    items_.push_back(std::move(t));
  }
}

// With a spacing of 2.2, an item 1.1 m away gives 0.5 and one 5 m away is held at 1. A spacing of
// zero or less gives 0, which avoids the division.
float StoreItemFocus::offCentre(float itemX, float cameraX) const {
  return spacing > 0.0f ? std::clamp(std::fabs(itemX - cameraX) / spacing, 0.0f, 1.0f) : 0.0f;
}

void StoreItemFocus::LateUpdate() {
  const SelectionStoreHandler* s = store.get();
  const engine::GameObject* camera = s ? s->cameraLookingAtPlayer.get() : nullptr;
  if (!camera) return;
  const float x = camera->transform().position().x;
  for (Tinted& t : items_) {
    engine::GameObject* item = t.item.get();
    if (!item) continue;
    const float off = offCentre(item->transform().position().x, x);
    item->transform().setLocalScale(glm::vec3(1.0f + (neighbourScale - 1.0f) * off));
    for (std::size_t i = 0; i < t.materials.size(); ++i) {
      // Mixing from the recorded colour keeps the wash from building up frame after frame; alpha
      // stays as recorded.
      const glm::vec4 base = t.colours[i];
      t.materials[i]->color = glm::vec4(glm::mix(glm::vec3(base), glm::vec3(haze), neighbourHaze * off), base.a);
    }
  }
}
