#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/platform/TouchMapper.h"
#include "engine/input/Input.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {
class Engine;
}

namespace desktop {

class Window;

// Turns SDL events into engine input: WASD/arrows move, Z or Space fire (Z), Escape is back; the mouse
// is the UI pointer in canvas units, and so is a finger (a second one holds FIRE or drags the stick, see
// TouchMapper; touches are never also reported as the mouse); a game controller moves
// with its left stick and fires with the right trigger or A. Several physical keys may hold one engine
// key: it is released when the last of them is.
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

  // The engine keys a physical key stands for (Space fires as well as being Space).
  static std::vector<engine::Key> keysFor(int scancode);
  // A window position (screen coordinates) in canvas units.
  glm::vec2 toCanvas(glm::vec2 windowPosition) const;

 private:
  // Sources of a held engine key besides the keyboard.
  enum Holder { kPadTrigger = 1000, kPadButton = 1001 };

  void hold(engine::Key key, int source);
  void letGo(engine::Key key, int source);
  void padAxis(int axis, int value);

  engine::Engine& engine_;
  const Window& window_;
  std::array<std::vector<int>, static_cast<std::size_t>(engine::Key::Count)> holders_{};
  SDL_GameController* pad_ = nullptr;
  glm::vec2 stick_{0.0f};
  TouchMapper touch_;
  bool textInput_ = false;
  bool pointerHeld_ = false;
};

}  // namespace desktop
