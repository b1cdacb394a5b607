/*
 * When the panel opens, the current level's object tree is searched for vehicles and the rows are
 * filled in the order found. With no controller or level model the list stays empty and every row
 * is hidden.
 */
#include "game/level/FailedProgressList.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/level/LevelModel_Handler.h"
#include "game/washing/ParentObjectController.h"

namespace {

// Goes depth first and stops at a vehicle, so anything nested under one is not listed separately.
void vehiclesUnder(engine::GameObject& object, std::vector<ParentObjectController*>& out) {
  if (auto* v = object.getComponent<ParentObjectController>()) {
    out.push_back(v);
    return;
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    if (engine::GameObject* child = object.child(i)) vehiclesUnder(*child, out);
  }
}

}  // namespace

void FailedProgressList::OnEnable() {
  std::vector<ParentObjectController*> vehicles;
  GameplayScript_Handler* controller = GameplayScript_Handler::instance.get();
  if (controller && controller->currentLevelModel) vehiclesUnder(controller->currentLevelModel->gameObject(), vehicles);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const bool used = i < vehicles.size();
    if (row.text) row.text->gameObject().setActive(used);
    // The bar's parent is switched, so whatever frames the bar goes with it.
    if (row.bar) row.bar->gameObject().parent()->setActive(used);
    if (!used) continue;
    // The bar's own reading, as the HUD showed it.
    const float progress = vehicles[i]->SliderImage ? vehicles[i]->SliderImage->fillAmount() : vehicles[i]->TotalProgress;
    // The small addition lets a product that rounding left just short, such as 63.99995, read 64,
    // while 63.9 still reads 63.
    const int percent = static_cast<int>(std::floor(progress * 100.0f + 1e-4f));
    if (row.text) row.text->text = vehicles[i]->gameObject().name() + " " + std::to_string(percent) + "%";
    if (row.bar) row.bar->setFillAmount(progress);
  }
}
