#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/System.h"
#include "engine/event/UiEvent.h"
#include "engine/input/Input.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Button;
class Engine;
class FireButton;
class InputField;
class Joystick;

// The UI's input pass (FramePhase::Input). Each frame, in this order: lets go of pointer captures whose
// element is gone; ends the edit of a focused field that was hidden, disabled or made non-interactable;
// on pointer down, hit-tests (the topmost element wins, see hitTest) and hands the press to the element's
// handler, a press elsewhere ending the focused field's edit; drives a dragged joystick; feeds the typed
// text, Backspace, Left/Right and Enter to the focused field; on pointer up, releases the capture, and a
// button released on the same button it went down on is clicked if it still may be pressed.
class UiSystem : public System {
 public:
  explicit UiSystem(Engine& engine);
  void run(FramePhase phase, Engine& engine) override;

  // Presses a button the way a tap on it would, for bots and tests: it must be alive, active in the
  // hierarchy, enabled and interactable, and no raycast-blocking panel drawn after it may cover its
  // centre. Raises buttonPressed, then onClick. Returns false and logs why when it could not be pressed.
  bool click(Button& button);
  // Why a press of this button would fail now; nullopt when it can be pressed.
  std::optional<std::string> pressBlocker(const Button& button) const;
  // Raised with the button's object name for every press (pointer or click), before its listeners.
  UiEvent<const std::string&> buttonPressed;

  // Gives the field the keyboard (ending another field's edit). A field that may not take focus (hidden,
  // disabled, not interactable) is refused: false and a logged reason.
  bool focus(InputField& field);
  // Ends the focused field's edit, if any.
  void clearFocus();
  InputField* focusedField() const;
  // True while a field has the keyboard (front ends may then keep letter keys from moving the player).
  bool textInputActive() const { return focusedField() != nullptr; }

  // The element that took the last pointer down this frame or earlier and still holds the pointer.
  Component* pointerCapture() const { return capture_.get(); }

 private:
  void releaseStaleCaptures();
  // Lets go of the capture without a click.
  void letGo();
  void pointerDown(glm::vec2 point);
  void pointerHeld(glm::vec2 point);
  void pointerUp(glm::vec2 point);
  void feedFocusedField();
  void endEdit(InputField& field);
  void press(Button& button);
  void dragJoystick(Joystick& stick, glm::vec2 point);
  void releaseJoystick(Joystick& stick);
  void releaseFire(FireButton& fire);
  const std::vector<UiElement>& elements();

  Engine& engine_;
  Ref<Component> capture_;
  // What the capture holds, for letting go once the captured component is destroyed.
  bool captureIsJoystick_ = false;
  std::optional<Key> heldKey_;
  Ref<InputField> focused_;
  std::vector<UiElement> elements_;
  bool elementsFresh_ = false;
};

// Gives every canvas the engine's screen size, density and UI zoom, then lays every CompactPlacement out
// for its canvas's shape; without a screen size the canvases keep their reference resolution.
void sizeCanvases(Engine& engine);

// Adds the UI system to the engine (once; a second call returns the installed one).
UiSystem& installUi(Engine& engine);
// Presses the button on the first active object with this name, as UiSystem::click does. False, logged,
// when there is no such object, no button on it, no UI system, or the button may not be pressed.
bool clickByName(Engine& engine, const std::string& objectName);

}  // namespace engine
