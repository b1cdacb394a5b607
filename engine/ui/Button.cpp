/*
 * Derives the button's look from its state, choosing both the tint and the image to receive it.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine {

void Button::setInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
}

glm::vec4 Button::tint() const {
  // Pressed wins over disabled, though setInteractable(false) clears the press first.
  if (pressed_) return pressedColor;
  if (!interactable_) return disabledColor;
  return normalColor;
}

Image* Button::targetImage() const {
  if (Image* target = targetGraphic.get()) return target;
  return gameObject().getComponent<Image>();
}

}  // namespace engine
