#pragma once

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/event/UiEvent.h"

namespace engine {

class Image;

// A pressable UI element. A press (pointer down then up on it, or UiSystem::click) counts only while the
// object is active in the hierarchy, this component is enabled and the button is interactable; a
// disabled or non-interactable button still takes the pointer, so nothing under it is pressed either.
class Button : public Component {
 public:
  // Scene-set listeners first, then run-time ones.
  UiEvent<> onClick;
  // The image tinted by the button's state; empty uses the Image on the button's own object.
  Ref<Image> targetGraphic;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable() const { return interactable_; }
  // Making a held button non-interactable lets go of it (no click on release).
  void setInteractable(bool interactable);
  // True while the pointer that went down on it is still held (the pressed look).
  bool pressed() const { return pressed_; }
  // Colour for the target image: pressed, disabled (not interactable) or normal.
  glm::vec4 tint() const;
  // targetGraphic, or else the Image on this object; nullptr when neither exists.
  Image* targetImage() const;

 private:
  friend class UiSystem;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
