/*
 * Gathers input events in a pending copy and, once per beginFrame, turns them into the state that
 * the rest of the frame reads. Presses and releases change only pending state, so queries stay
 * steady until the next beginFrame. The analogue axis skips this queue and acts at once.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

// A repeated press while the key is held raises no second down.
void Input::pressKey(Key key) {
  KeyState& k = pending_[index(key)];
  if (!k.held) k.down = true;
  k.held = true;
}

void Input::releaseKey(Key key) {
  KeyState& k = pending_[index(key)];
  if (k.held) k.up = true;
  k.held = false;
}

void Input::pointerPress(glm::vec2 position) {
  pendingPointer_ = position;
  pendingPointerDown_ = true;
}

void Input::pointerRelease(glm::vec2 position) {
  pendingPointer_ = position;
  pendingPointerUp_ = true;
}

void Input::beginFrame() {
  for (std::size_t i = 0; i < frame_.size(); ++i) {
    // Held stays in pending across frames, while both edges are cleared so each reads true for one
    // frame.
    frame_[i] = pending_[i];
    pending_[i].down = false;
    pending_[i].up = false;
  }
  typed_ = std::move(pendingTyped_);
  pendingTyped_.clear();
  pointer_ = pendingPointer_;
  pointerDownFrame_ = pendingPointerDown_;
  pointerUpFrame_ = pendingPointerUp_;
  if (pendingPointerDown_) pointerHeld_ = true;
  if (pendingPointerUp_) pointerHeld_ = false;
  pendingPointerDown_ = pendingPointerUp_ = false;
  look_ = pendingLook_;
  pendingLook_ = glm::vec2(0.0f);
  zoom_ = pendingZoom_;
  pendingZoom_ = 0.0f;
}

glm::vec2 Input::moveAxis() const {
  glm::vec2 axis = analogue_;
  if (getKey(Key::A) || getKey(Key::Left)) axis.x -= 1.0f;
  if (getKey(Key::D) || getKey(Key::Right)) axis.x += 1.0f;
  if (getKey(Key::W) || getKey(Key::Up)) axis.y += 1.0f;
  if (getKey(Key::S) || getKey(Key::Down)) axis.y -= 1.0f;
  // Stick 0.6 plus D makes 1.6, cut to 1.
  axis.x = std::clamp(axis.x, -1.0f, 1.0f);
  axis.y = std::clamp(axis.y, -1.0f, 1.0f);
  return axis;
}

}  // namespace engine
