/*
 * Routes SDL events into engine::Input. The main loop passes events to handle, which feeds the
 * pointer, camera and text directly and sends keys and pad buttons through the player's bindings.
 * Every engine key press ends in hold and every release in letGo or releaseAll, which share
 * holders_: for each engine key, the list of physical sources now holding it. A source is a plain
 * number, so scancodes, pad buttons and pad axes need separate ranges. beginFrame keeps textInput_
 * in step with the UI, and that flag decides whether a key is text or an action.
 */
#include "desktop/platform/InputMapper.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "desktop/platform/Window.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/settings/PlayerSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace desktop {

using engine::BindDevice;
using engine::Key;

namespace {

// Keys whose meaning no binding changes.
std::vector<Key> fixedKeysFor(int scancode, bool textInput) {
  // The arrows are fixed keys only inside a text field, where they move the caret. Elsewhere they
  // give nothing here, so the player's bindings alone decide what they do.
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return {Key::Enter};
    case SDL_SCANCODE_BACKSPACE: return {Key::Backspace};
    case SDL_SCANCODE_AC_BACK: return {Key::Escape};
    case SDL_SCANCODE_LEFT: return textInput ? std::vector<Key>{Key::Left} : std::vector<Key>{};
    case SDL_SCANCODE_RIGHT: return textInput ? std::vector<Key>{Key::Right} : std::vector<Key>{};
    default: return {};
  }
}

engine::PadStyle styleOf(SDL_GameController* pad) {
  switch (SDL_GameControllerGetType(pad)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE: return engine::PadStyle::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return engine::PadStyle::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return engine::PadStyle::Nintendo;
    default: return engine::PadStyle::Generic;
  }
}

}  // namespace

// Touch positions arrive normalised: (0.5, 0.5) in an 800x600 window becomes (400, 300) before
// toCanvas. Keys pressed by touch go through the same hold and letGo as physical ones, so a finger
// and a keyboard key can share an engine key without one releasing it under the other.
InputMapper::InputMapper(engine::Engine& engine, const Window& window)
    : engine_(engine),
      window_(window),
      settings_(&engine::installPlayerSettings(engine)),
      touch_(
          engine,
          [this](glm::vec2 normalised) { return toCanvas(normalised * glm::vec2(window_.windowSize())); },
          [this](Key key, int source, bool held) { held ? hold(key, source) : letGo(key, source); }) {
  // Fingers come as touch events only: a tap reported as the mouse too would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // SDL may start with text input on. Stopping it here matches textInput_ being false, since
  // beginFrame calls SDL only when that flag changes.
  SDL_StopTextInput();
  // Failure is only logged: keyboard, mouse and touch work without the controller subsystem.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine_.log().info(std::string("no game controller support: ") + SDL_GetError());
  }
}

// The pad must be closed while its subsystem is still running. closePad also writes to the
// engine's input and the player settings, so the engine has to outlive the mapper.
InputMapper::~InputMapper() {
  closePad();
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

engine::ControlBindings& InputMapper::bindings() const { return settings_->controls; }

// Fixed keys come first, then the bound ones, each key listed once even if a binding repeats a
// fixed key. A scancode SDL has no name for cannot be bound, so it yields only its fixed keys.
std::vector<Key> InputMapper::keysFor(int scancode) const {
  std::vector<Key> keys = fixedKeysFor(scancode, false);
  const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
  if (name && *name) {
    for (Key k : bindings().keysFor(BindDevice::Keyboard, name)) {
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    }
  }
  return keys;
}

// Only the first source presses the engine key. If sources 44 and 1000 both hold it, the second
// just joins the list; letting go of 44 leaves one holder, and letting go of 1000 empties the list
// and releases the key. A source already listed is ignored, so repeated calls cannot need two
// releases.
void InputMapper::hold(Key key, int source) {
  auto& h = holders_[static_cast<std::size_t>(key)];
  if (std::find(h.begin(), h.end(), source) != h.end()) return;
  h.push_back(source);
  if (h.size() == 1) engine_.input().pressKey(key);
}

// A source that does not hold the key is ignored. letGoOf relies on this when it tries every key
// in turn, and so does a key-up that arrives after releaseAll.
void InputMapper::letGo(Key key, int source) {
  auto& h = holders_[static_cast<std::size_t>(key)];
  auto it = std::find(h.begin(), h.end(), source);
  if (it == h.end()) return;
  h.erase(it);
  if (h.empty()) engine_.input().releaseKey(key);
}

// Whatever the source holds now, so a binding changed while a key was down cannot leave it stuck.
void InputMapper::letGoOf(int source) {
  for (std::size_t k = 0; k < holders_.size(); ++k) letGo(static_cast<Key>(k), source);
}

// Holders are emptied before touch_.releaseAll, so a letGo coming back through its callback finds
// no source and sends no second release. A physical key still down afterwards has to be pressed
// again to count, and the sticks read as centred until their next axis event.
void InputMapper::releaseAll() {
  for (std::size_t k = 0; k < holders_.size(); ++k) {
    if (!holders_[k].empty()) engine_.input().releaseKey(static_cast<Key>(k));
    holders_[k].clear();
  }
  // No event brings a position here, so the pointer is released where it was last seen.
  if (pointerHeld_) engine_.input().pointerRelease(engine_.input().pointerPosition());
  pointerHeld_ = false;
  touch_.releaseAll();
  stick_ = glm::vec2(0.0f);
  triggerHeld_ = {};
  engine_.input().setAnalogueMove(stick_);
  lookDrag_ = false;
  lookStick_ = glm::vec2(0.0f);
  engine_.input().setLookStick(lookStick_);
  zoomIn_ = zoomOut_ = 0.0f;
  engine_.input().setZoomHeld(0.0f);
  touchLook_.reset();
}

// Goes from window coordinates to drawable pixels to canvas units, using the first active object
// with an enabled canvas. On a high-density screen, an 800x450 window with a 1600x900 drawable
// turns (400, 225) into pixel (800, 450); without a canvas the scale is sqrt(1.25 * 1.25) = 1.25,
// giving (640, 360). Zero sizes skip the divisions.
glm::vec2 InputMapper::toCanvas(glm::vec2 windowPosition) const {
  const glm::vec2 win(window_.windowSize());
  const glm::vec2 drawable(window_.drawableSize());
  const glm::vec2 pixels = win.x > 0 && win.y > 0 ? windowPosition * drawable / win : windowPosition;
  engine::Canvas* canvas = nullptr;
  engine_.forEachObject([&](engine::GameObject& o) {
    if (canvas || !o.activeInHierarchy()) return;
    if (auto* c = o.getComponent<engine::Canvas>(); c && c->enabled()) canvas = c;
  });
  if (canvas) return canvas->screenToCanvas(pixels);
  // Without a canvas, keep the reference space of 1280x720 matched halfway.
  const float scale = drawable.x > 0 && drawable.y > 0
                          ? std::sqrt((drawable.x / 1280.0f) * (drawable.y / 720.0f))
                          : 1.0f;
  return pixels / scale;
}

// SDL is told only when the focus state changes. Key events handled before this call still follow
// the previous frame's textInput_.
void InputMapper::beginFrame() {
  touch_.beginFrame();
  auto* ui = engine_.system<engine::UiSystem>();
  const bool wanted = ui && ui->textInputActive();
  if (wanted != textInput_) {
    textInput_ = wanted;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
}

// A waiting capture is served before any game key, so the key that fills a slot does not also act.
// When the capture waits for a pad input, keys other than Escape, the back key and Backspace fall
// through and work as usual.
void InputMapper::keyDown(int scancode) {
  engine::ControlBindings& b = bindings();
  if (b.capture()) {
    // Escape gives up and Backspace clears on either device's capture; other keys only fill a key slot.
    const bool keyboard = b.capture()->device == BindDevice::Keyboard;
    if (scancode == SDL_SCANCODE_ESCAPE || scancode == SDL_SCANCODE_AC_BACK) {
      b.cancelCapture();
      return;
    }
    if (scancode == SDL_SCANCODE_BACKSPACE) {
      b.offer("");
      return;
    }
    if (keyboard) {
      // Offers SDL's scancode name, the same form that the lookup below and the settings file's
      // check use.
      b.offer(SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)));
      return;
    }
  }
  // A binding may name a key already held here for the same scancode; hold then ignores the
  // repeat, so the engine sees one press.
  for (Key k : fixedKeysFor(scancode, textInput_)) hold(k, scancode);
  const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
  if (!name || !*name) return;
  for (Key k : b.keysFor(BindDevice::Keyboard, name)) {
    // Keys typed into a text field are text; only going back still works there.
    if (textInput_ && k != Key::Escape) continue;
    hold(k, scancode);
  }
}

// A release is handled before the capture check and does not ask the bindings. A button that was
// down when a capture began, or was rebound meanwhile, therefore still lets go of whatever it
// held.
void InputMapper::padInput(const std::string& name, int source, bool down) {
  engine::ControlBindings& b = bindings();
  if (!down) {
    letGoOf(source);
    return;
  }
  if (b.capture() && b.capture()->device == BindDevice::Pad) {
    // Start gives up, as Escape does on the keyboard.
    if (name == "start") b.cancelCapture();
    else b.offer(name);
    return;
  }
  for (Key k : b.keysFor(BindDevice::Pad, name)) hold(k, source);
}

// SDL axes run from -32768 to 32767, so the lowest value divides to slightly below -1 and the
// clamp brings it back.
void InputMapper::padAxis(int axis, int value) {
  const float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
  // Triggers act as buttons: rising above 0.5 presses, and only falling below 0.25 releases. A
  // pull reading 0.6, 0.4, 0.55, 0.2 gives one press and one release.
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
    const std::size_t which = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
    const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
    // Some hysteresis so a trigger resting near the threshold does not chatter.
    if (v > 0.5f && !triggerHeld_[which]) {
      triggerHeld_[which] = true;
      padInput(name ? name : "", kPadAxisBase + axis, true);
    } else if (v < 0.25f && triggerHeld_[which]) {
      triggerHeld_[which] = false;
      padInput(name ? name : "", kPadAxisBase + axis, false);
    }
    return;
  }
  // Each event carries one axis, so the raw pair is kept in lookStick_ and the dead zone is
  // applied to a copy. SDL's y grows downwards; the sign is turned so up is positive.
  if (axis == SDL_CONTROLLER_AXIS_RIGHTX || axis == SDL_CONTROLLER_AXIS_RIGHTY) {
    if (axis == SDL_CONTROLLER_AXIS_RIGHTX) lookStick_.x = v;
    else lookStick_.y = -v;
    glm::vec2 look = lookStick_;
    const float length = glm::length(look);
    // The upper bound keeps 1 - deadZone at 0.05 or more, so the division below cannot be by zero.
    const float deadZone = std::clamp(settings_->stickDeadZone, 0.0f, 0.95f);
    // The dead zone is round and the rest is stretched to start from zero, so there is no jump at
    // its edge. With a dead zone of 0.2, (0.6, 0) becomes (0.5, 0), and a corner reading of (1, 1)
    // is cut to length 1. The second test covers a centred stick with no dead zone.
    if (length < deadZone || length <= 0.0f) look = glm::vec2(0.0f);
    else look *= std::min(1.0f, (length - deadZone) / (1.0f - deadZone)) / length;
    engine_.input().setLookStick(look);
    return;
  }
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = v;
  else if (axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -v;
  else return;
  // Same curve as for the look stick: with a dead zone of 0.2, (0.3, 0.4) has length 0.5, is
  // scaled by 0.375 / 0.5 = 0.75 and becomes (0.225, 0.3).
  const float deadZone = std::clamp(settings_->stickDeadZone, 0.0f, 0.95f);
  glm::vec2 move = stick_;
  const float length = glm::length(move);
  if (length < deadZone || length <= 0.0f) move = glm::vec2(0.0f);
  else move *= std::min(1.0f, (length - deadZone) / (1.0f - deadZone)) / length;
  engine_.input().setAnalogueMove(move);
}

// One pad is used at a time: while it is open, others that are plugged in are ignored.
void InputMapper::openPad(int deviceIndex) {
  if (pad_) return;
  pad_ = SDL_GameControllerOpen(deviceIndex);
  if (!pad_) return;
  const char* name = SDL_GameControllerName(pad_);
  settings_->pad = {styleOf(pad_), name ? name : "Game controller"};
  settings_->changed();
  engine_.log().info("game controller: " + settings_->pad.name);
}

// Does not count on button-up events for a pad that is gone: every source in both pad ranges lets
// go and the sticks, triggers and zoom return to rest. Scancodes lie below those ranges, so keys
// held on the keyboard stay held.
void InputMapper::closePad() {
  if (!pad_) return;
  SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  for (int source = kPadButtonBase; source < kPadButtonBase + SDL_CONTROLLER_BUTTON_MAX; ++source) letGoOf(source);
  for (int source = kPadAxisBase; source < kPadAxisBase + SDL_CONTROLLER_AXIS_MAX; ++source) letGoOf(source);
  triggerHeld_ = {};
  stick_ = glm::vec2(0.0f);
  engine_.input().setAnalogueMove(stick_);
  lookStick_ = glm::vec2(0.0f);
  engine_.input().setLookStick(lookStick_);
  zoomIn_ = zoomOut_ = 0.0f;
  engine_.input().setZoomHeld(0.0f);
  settings_->pad = {};
  settings_->changed();
}

InputMapper::Action InputMapper::handle(const SDL_Event& e) {
  engine::Input& in = engine_.input();
  // Two fingers on the open view turn the camera; none while a finger holds the stick or FIRE, so walking
  // and spraying never swing the view. Finger events go on to the switch for the controls.
  if (touch_.holdsControls()) {
    touchLook_.reset();
  } else {
    touchLook_.handle(e, in);
  }
  switch (e.type) {
    case SDL_QUIT: return Action::Quit;
    case SDL_WINDOWEVENT:
      // The key-up may go to another window once focus is gone, so everything is released now.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        releaseAll();
        return Action::FocusLost;
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
        return Action::FocusGained;
      }
      return Action::None;
    case SDL_KEYDOWN: {
      const int code = e.key.keysym.scancode;
      if (e.key.repeat) {
        // Held Backspace and arrows repeat inside a text field.
        if (textInput_ && (code == SDL_SCANCODE_BACKSPACE || code == SDL_SCANCODE_LEFT || code == SDL_SCANCODE_RIGHT)) {
          for (Key k : fixedKeysFor(code, true)) {
            // Release and press make the repeat look like a new press. holders_ is left alone, so
            // the real key-up still finds its source and releases the key.
            in.releaseKey(k);
            in.pressKey(k);
          }
        }
        return Action::None;
      }
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      // Tested before keyDown, so Alt+Enter does not also press Enter in the game and F11 cannot
      // be captured as a binding.
      if (code == SDL_SCANCODE_F11 || (alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER))) {
        return Action::ToggleFullscreen;
      }
      keyDown(code);
      return Action::None;
    }
    case SDL_KEYUP:
      letGoOf(e.key.keysym.scancode);
      return Action::None;
    case SDL_TEXTINPUT:
      if (textInput_) in.typeText(e.text.text);
      return Action::None;
    case SDL_FINGERDOWN:
      touch_.fingerDown(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
      return Action::None;
    case SDL_FINGERMOTION:
      touch_.fingerMotion(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
      return Action::None;
    case SDL_FINGERUP:
      touch_.fingerUp(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
      return Action::None;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID) return Action::None;
      if (e.button.button == SDL_BUTTON_RIGHT) lookDrag_ = true;
      if (e.button.button == SDL_BUTTON_LEFT) {
        in.pointerPress(toCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        pointerHeld_ = true;
      }
      return Action::None;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return Action::None;
      if (e.button.button == SDL_BUTTON_RIGHT) lookDrag_ = false;
      if (e.button.button == SDL_BUTTON_LEFT) {
        in.pointerRelease(toCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        pointerHeld_ = false;
      }
      return Action::None;
    case SDL_MOUSEMOTION:
      // While a finger is the pointer, the mouse does not move it away.
      if (e.motion.which == SDL_TOUCH_MOUSEID || touch_.touching()) return Action::None;
      in.pointerMove(toCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
      // Touch reaches the camera through the two-finger gestures, not as a dragged mouse.
      if (lookDrag_ && e.motion.which != SDL_TOUCH_MOUSEID) {
        // Moving 10 pixels right and 10 up (yrel is -10) adds 3 degrees on each axis.
        in.addLook({static_cast<float>(e.motion.xrel) * kDegreesPerPixel,
                    -static_cast<float>(e.motion.yrel) * kDegreesPerPixel});
      }
      return Action::None;
    case SDL_MOUSEWHEEL:
      // With a flipped wheel SDL reports the opposite sign, so it is turned back and the same
      // wheel movement zooms the same way.
      in.addZoom(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
      return Action::None;
    case SDL_CONTROLLERDEVICEADDED:
      openPad(e.cdevice.which);
      return Action::None;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Here SDL gives a joystick instance id, whereas the added event gives a device index, so
      // the two must not be compared. Removing a pad other than the open one changes nothing.
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) closePad();
      return Action::None;
    case SDL_CONTROLLERAXISMOTION:
      padAxis(e.caxis.axis, e.caxis.value);
      return Action::None;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      // The shoulders zoom the camera; every other button goes through the player's bindings.
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) zoomIn_ = down ? 1.0f : 0.0f;
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) zoomOut_ = down ? 1.0f : 0.0f;
      // Both shoulders together cancel to 0, and letting go of one leaves the other's zoom
      // running.
      in.setZoomHeld(zoomIn_ - zoomOut_);
      const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
      padInput(name ? name : "", kPadButtonBase + e.cbutton.button, down);
      return Action::None;
    }
    default: return Action::None;
  }
}

}  // namespace desktop
