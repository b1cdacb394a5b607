/*
 * Each frame switches store items on or off by their distance along x from the camera.
 */
#include "game/frontend/StoreRowWindow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/frontend/SelectionStoreHandler.h"

void StoreRowWindow::LateUpdate() {
  const SelectionStoreHandler* s = store.get();
  const engine::GameObject* camera = s ? s->cameraLookingAtPlayer.get() : nullptr;
  if (!camera) return;
  const float x = camera->transform().position().x;
  for (const auto& item : s->objectSelected) {
    if (!item) continue;
    const bool near = std::fabs(item->transform().position().x - x) <= reach;
    // Only a change is passed on, so an item that stays in view is not switched on again every
    // frame.
    if (item->activeSelf() != near) item->setActive(near);
  }
}
