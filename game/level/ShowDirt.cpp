/*
 * Runs a timed pulse over the current level model. A request, by key or operation, sets the
 * remaining time; each Update then counts it down and writes one shared strength to the highlights
 * of the parts still dirty. When the time is used up, a last pass with strength zero turns the
 * marks off.
 */
#include "game/level/ShowDirt.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Highlight.h"
#include "engine/time/Time.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/level/LevelModel_Handler.h"
#include "game/washing/ParentObjectController.h"
#include "game/washing/SubObjectController.h"

namespace {

void partsUnder(engine::GameObject& object, std::vector<SubObjectController*>& out) {
  if (auto* part = object.getComponent<SubObjectController>()) out.push_back(part);
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    if (engine::GameObject* child = object.child(i)) partsUnder(*child, out);
  }
}

}  // namespace

ShowDirt::ShowDirt() { defineOperation("showDirt", &ShowDirt::showDirt); }

void ShowDirt::showDirt() {
  left_ = seconds;
  shown_ = 0.0f;
}

void ShowDirt::mark(float strength) {
  GameplayScript_Handler* controller = GameplayScript_Handler::instance.get();
  if (!controller || !controller->currentLevelModel) return;
  std::vector<SubObjectController*> parts;
  partsUnder(controller->currentLevelModel->gameObject(), parts);
  // The parts are gathered afresh on each call, so a part that reaches progress 1 mid-pulse gets
  // strength 0 on the next frame.
  for (SubObjectController* part : parts) {
    auto* highlight = part->gameObject().getComponent<engine::Highlight>();
    const bool dirty = part->progress < 1.0f;
    if (!highlight) {
      // A highlight is added only for a dirty part and a strength above zero, so the closing pass
      // creates no components.
      if (!dirty || strength <= 0.0f) continue;
      highlight = &part->gameObject().addComponent<engine::Highlight>();
    }
    highlight->strength = dirty ? strength : 0.0f;
  }
}

void ShowDirt::Update() {
  // Handled before the time check, so the pulse starts in the frame of the key press.
  if (input().getKeyDown(engine::Key::H)) showDirt();
  if (left_ <= 0.0f) return;
  // Real time: the marks run their seconds even while a panel slows the game down.
  const float dt = time().unscaledDeltaTime();
  left_ -= dt;
  shown_ += dt;
  if (left_ <= 0.0f) {
    left_ = 0.0f;
    mark(0.0f);
    return;
  }
  // Never fully off while it runs: the outline stays, the brightness swells and falls.
  mark(0.55f + 0.45f * std::sin(glm::two_pi<float>() * pulseRate * shown_));
}
