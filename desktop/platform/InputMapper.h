#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/platform/TouchLook.h"
#include "desktop/platform/TouchMapper.h"
#include "engine/input/ControlBindings.h"
#include "engine/input/Input.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {
class Engine;
class PlayerSettings;
}  // namespace engine

namespace desktop {

class Window;

// Turns SDL events into engine input through the player's table of actions (engine::ControlBindings:
// WASD/arrows move, Z or Space spray, Escape is back, H shows the dirt left, and on a pad the d-pad, the
// right trigger or A, B or Back, Y); the left stick always moves, with the player's dead zone. Return is
// Enter, Backspace deletes, and while a text field is focused the arrows move its caret and letters are
// text, not actions. The mouse is the UI pointer in canvas units, and so is a finger (a second one holds
// FIRE or drags the stick, see TouchMapper; touches are never also reported as the mouse); a right-button
// drag orbits the camera and the wheel zooms it; two fingers on the open view orbit and pinch-zoom;
// on a pad the right stick looks and the shoulder buttons zoom. Several physical inputs may hold one
// engine key: it is released when the last of them is. While the settings card waits for a new binding,
// the next key or pad input goes to it instead of the game.
class InputMapper {
 public:
  // What the main loop should do about an event besides feeding input.
  enum class Action { None, Quit, ToggleFullscreen, FocusLost, FocusGained };

  InputMapper(engine::Engine& engine, const Window& window);
  ~InputMapper();
  InputMapper(const InputMapper&) = delete;
  InputMapper& operator=(const InputMapper&) = delete;

  Action handle(const SDL_Event& event);
  // Once per frame before stepping: switches SDL text input on while a field is focused.
  void beginFrame();
  // Lets go of every held key and the pointer (focus lost).
  void releaseAll();

  // The engine keys a physical key stands for now (by the bindings, outside a text field).
  std::vector<engine::Key> keysFor(int scancode) const;
  // Degrees of orbit per window pixel of a right-button drag.
  static constexpr float kDegreesPerPixel = 0.3f;

  // A window position (screen coordinates) in canvas units.
  glm::vec2 toCanvas(glm::vec2 windowPosition) const;

 private:
  // Sources of a held engine key besides keyboard scancodes (which are below 1000).
  static constexpr int kPadButtonBase = 1000;
  static constexpr int kPadAxisBase = 2000;

  void hold(engine::Key key, int source);
  void letGo(engine::Key key, int source);
  void letGoOf(int source);
  void keyDown(int scancode);
  void padAxis(int axis, int value);
  void padInput(const std::string& name, int source, bool down);
  void openPad(int deviceIndex);
  void closePad();
  engine::ControlBindings& bindings() const;

  engine::Engine& engine_;
  const Window& window_;
  engine::PlayerSettings* settings_ = nullptr;
  std::array<std::vector<int>, static_cast<std::size_t>(engine::Key::Count)> holders_{};
  SDL_GameController* pad_ = nullptr;
  glm::vec2 stick_{0.0f};
  std::array<bool, 2> triggerHeld_{};
  glm::vec2 lookStick_{0.0f};
  bool lookDrag_ = false;
  float zoomIn_ = 0.0f;
  float zoomOut_ = 0.0f;
  TouchLook touchLook_;
  TouchMapper touch_;
  bool textInput_ = false;
  bool pointerHeld_ = false;
};

}  // namespace desktop
