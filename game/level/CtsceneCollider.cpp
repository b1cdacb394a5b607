/*
 * Takes the HUD and joystick away when the scene starts and gives them back once the cut-scene
 * camera reaches the trigger; without a live GameplayScript_Handler only the rig is switched.
 */
#include "game/level/CtsceneCollider.h"

#include "engine/physics/Collider.h"
#include "game/level/GameplayScript_Handler.h"

void CtsceneCollider::Start() {
  if (GameplayScript_Handler* gp = GameplayScript_Handler::instance.get()) {
    gp->hideButtons();
    gp->EnableJoystick(false);
  }
}

void CtsceneCollider::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag() != "cam") return;
  if (Cutscene) Cutscene->setActive(false);
  if (GameplayScript_Handler* gp = GameplayScript_Handler::instance.get()) {
    gp->EnableJoystick(true);
    gp->showButtons();
  }
}
