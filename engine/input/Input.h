#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class Key : int {
  Z, Space, Escape, Enter, Backspace, W, A, S, D, Up, Down, Left, Right, F11, H, Count
};

// Input of the running frame. Front ends and bots feed events in at any time; the engine applies them at
// step 3, so a key pressed and released within one frame reports both down and up in that frame.
class Input {
 public:
  bool getKeyDown(Key key) const { return frame_[index(key)].down; }
  bool getKeyUp(Key key) const { return frame_[index(key)].up; }
  bool getKey(Key key) const { return frame_[index(key)].held; }

  // Movement from the keyboard, the on-screen joystick or a game controller, each axis in [-1, 1].
  glm::vec2 moveAxis() const;
  // Text typed this frame (for a focused input field).
  const std::string& typedText() const { return typed_; }

  // Pointer in UI units (the reference canvas), and whether it went down / up / is held this frame.
  glm::vec2 pointerPosition() const { return pointer_; }
  bool pointerDown() const { return pointerDownFrame_; }
  bool pointerUp() const { return pointerUpFrame_; }
  bool pointerHeld() const { return pointerHeld_; }

  // Feeding (any thread is not supported: main thread only).
  void pressKey(Key key);
  void releaseKey(Key key);
  void typeText(const std::string& text) { pendingTyped_ += text; }
  // Keyboard movement is derived from WASD/arrows; this sets the analogue part (joystick, stick).
  void setAnalogueMove(glm::vec2 axis) { analogue_ = axis; }
  void pointerPress(glm::vec2 position);
  void pointerMove(glm::vec2 position) { pendingPointer_ = position; }
  void pointerRelease(glm::vec2 position);

  // Camera look: degrees of orbit (x right, y up) gathered this frame from drags, at an orbit speed of 1.
  glm::vec2 lookDelta() const { return look_; }
  // A held look stick, each axis in [-1, 1] (turns at a steady rate while held).
  glm::vec2 lookStick() const { return lookStick_; }
  // Zoom steps this frame (wheel notches, pinch), in is positive; and a held zoom in [-1, 1] (shoulder buttons).
  float zoomDelta() const { return zoom_; }
  float zoomHeld() const { return zoomHeld_; }
  void addLook(glm::vec2 degrees) { pendingLook_ += degrees; }
  void setLookStick(glm::vec2 axis) { lookStick_ = axis; }
  void addZoom(float steps) { pendingZoom_ += steps; }
  void setZoomHeld(float direction) { zoomHeld_ = direction; }

  // Engine: applies the queued events for this frame.
  void beginFrame();

 private:
  struct KeyState {
    bool down = false;
    bool up = false;
    bool held = false;
  };
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

  std::array<KeyState, static_cast<std::size_t>(Key::Count)> frame_{};
  std::array<KeyState, static_cast<std::size_t>(Key::Count)> pending_{};
  std::string typed_;
  std::string pendingTyped_;
  glm::vec2 analogue_{0.0f};
  glm::vec2 look_{0.0f};
  glm::vec2 pendingLook_{0.0f};
  glm::vec2 lookStick_{0.0f};
  float zoom_ = 0.0f;
  float pendingZoom_ = 0.0f;
  float zoomHeld_ = 0.0f;
  glm::vec2 pointer_{0.0f};
  glm::vec2 pendingPointer_{0.0f};
  bool pendingPointerDown_ = false;
  bool pendingPointerUp_ = false;
  bool pointerDownFrame_ = false;
  bool pointerUpFrame_ = false;
  bool pointerHeld_ = false;
};

}  // namespace engine
