#include "game/frontend/HintInPlaceOf.h"

#include "engine/ui/Text.h"

// Toggles the text component, not the object, so LateUpdate keeps polling the button.
void HintInPlaceOf::follow() {
  engine::GameObject* button = standIn.get();
  if (auto* text = gameObject().getComponent<engine::Text>()) text->setEnabled(!button || !button->activeSelf());
}
