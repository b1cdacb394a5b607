#include "game/frontend/LevelLockCaption.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Rewrites the caption each frame from whether this object's own button exists and is enabled.
void LevelLockCaption::LateUpdate() {
  engine::Text* text = caption.get();
  const auto* offer = gameObject().getComponent<engine::Button>();
  if (text) text->text = offer && offer->enabled() ? kVideoOffer : kLocked;
}
