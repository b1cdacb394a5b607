#include "desktop/platform/InputMapper.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "desktop/platform/Window.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace desktop {

using engine::Key;

namespace {
// Stick deflections below this read as zero; pads rarely rest exactly at the centre.
constexpr float kStickDeadZone = 0.2f;
}  // namespace

InputMapper::InputMapper(engine::Engine& engine, const Window& window)
    : engine_(engine),
      window_(window),
      touch_(
          engine,
          [this](glm::vec2 normalised) { return toCanvas(normalised * glm::vec2(window_.windowSize())); },
          [this](Key key, int source, bool held) { held ? hold(key, source) : letGo(key, source); }) {
  // Fingers come as touch events only: a tap reported as the mouse too would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_StopTextInput();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine_.log().info(std::string("no game controller support: ") + SDL_GetError());
  }
}

InputMapper::~InputMapper() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::vector<Key> InputMapper::keysFor(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_Z: return {Key::Z};
    case SDL_SCANCODE_SPACE: return {Key::Space, Key::Z};
    case SDL_SCANCODE_ESCAPE: return {Key::Escape};
    case SDL_SCANCODE_AC_BACK: return {Key::Escape};
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return {Key::Enter};
    case SDL_SCANCODE_BACKSPACE: return {Key::Backspace};
    case SDL_SCANCODE_W: return {Key::W};
    case SDL_SCANCODE_A: return {Key::A};
    case SDL_SCANCODE_S: return {Key::S};
    case SDL_SCANCODE_D: return {Key::D};
    case SDL_SCANCODE_UP: return {Key::Up};
    case SDL_SCANCODE_DOWN: return {Key::Down};
    case SDL_SCANCODE_LEFT: return {Key::Left};
    case SDL_SCANCODE_RIGHT: return {Key::Right};
    case SDL_SCANCODE_F11: return {Key::F11};
    default: return {};
  }
}

void InputMapper::hold(Key key, int source) {
  auto& h = holders_[static_cast<std::size_t>(key)];
  if (std::find(h.begin(), h.end(), source) != h.end()) return;
  h.push_back(source);
  if (h.size() == 1) engine_.input().pressKey(key);
}

void InputMapper::letGo(Key key, int source) {
  auto& h = holders_[static_cast<std::size_t>(key)];
  auto it = std::find(h.begin(), h.end(), source);
  if (it == h.end()) return;
  h.erase(it);
  if (h.empty()) engine_.input().releaseKey(key);
}

void InputMapper::releaseAll() {
  for (std::size_t k = 0; k < holders_.size(); ++k) {
    if (!holders_[k].empty()) engine_.input().releaseKey(static_cast<Key>(k));
    holders_[k].clear();
  }
  if (pointerHeld_) engine_.input().pointerRelease(engine_.input().pointerPosition());
  pointerHeld_ = false;
  touch_.releaseAll();
  stick_ = glm::vec2(0.0f);
  engine_.input().setAnalogueMove(stick_);
}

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

void InputMapper::padAxis(int axis, int value) {
  const float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
    // Some hysteresis so a trigger resting near the threshold does not chatter.
    if (v > 0.5f) hold(Key::Z, kPadTrigger);
    if (v < 0.25f) letGo(Key::Z, kPadTrigger);
    return;
  }
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = v;
  else if (axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -v;
  else return;
  glm::vec2 move = stick_;
  const float length = glm::length(move);
  if (length < kStickDeadZone) move = glm::vec2(0.0f);
  else move *= std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone)) / length;
  engine_.input().setAnalogueMove(move);
}

InputMapper::Action InputMapper::handle(const SDL_Event& e) {
  engine::Input& in = engine_.input();
  switch (e.type) {
    case SDL_QUIT: return Action::Quit;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        releaseAll();
        return Action::FocusLost;
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
        return Action::FocusGained;
      }
      return Action::None;
    case SDL_KEYDOWN: {
      if (e.key.repeat) {
        // Held Backspace and arrows repeat inside a text field.
        if (textInput_ && (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE || e.key.keysym.scancode == SDL_SCANCODE_LEFT ||
                           e.key.keysym.scancode == SDL_SCANCODE_RIGHT)) {
          for (Key k : keysFor(e.key.keysym.scancode)) {
            in.releaseKey(k);
            in.pressKey(k);
          }
        }
        return Action::None;
      }
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      if (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
          (alt && (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER))) {
        return Action::ToggleFullscreen;
      }
      for (Key k : keysFor(e.key.keysym.scancode)) {
        // Letters typed into a text field are text, not movement or fire.
        const bool letter = k == Key::W || k == Key::A || k == Key::S || k == Key::D || k == Key::Z || k == Key::Space;
        if (textInput_ && letter) continue;
        hold(k, e.key.keysym.scancode);
      }
      return Action::None;
    }
    case SDL_KEYUP:
      for (Key k : keysFor(e.key.keysym.scancode)) letGo(k, e.key.keysym.scancode);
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
      if (e.button.button == SDL_BUTTON_LEFT) {
        in.pointerPress(toCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        pointerHeld_ = true;
      }
      return Action::None;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return Action::None;
      if (e.button.button == SDL_BUTTON_LEFT) {
        in.pointerRelease(toCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        pointerHeld_ = false;
      }
      return Action::None;
    case SDL_MOUSEMOTION:
      // While a finger is the pointer, the mouse does not move it away.
      if (e.motion.which == SDL_TOUCH_MOUSEID || touch_.touching()) return Action::None;
      in.pointerMove(toCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
      return Action::None;
    case SDL_CONTROLLERDEVICEADDED:
      if (!pad_) {
        pad_ = SDL_GameControllerOpen(e.cdevice.which);
        if (pad_) engine_.log().info(std::string("game controller: ") + SDL_GameControllerName(pad_));
      }
      return Action::None;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        letGo(Key::Z, kPadTrigger);
        letGo(Key::Z, kPadButton);
        stick_ = glm::vec2(0.0f);
        in.setAnalogueMove(stick_);
      }
      return Action::None;
    case SDL_CONTROLLERAXISMOTION:
      padAxis(e.caxis.axis, e.caxis.value);
      return Action::None;
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) hold(Key::Z, kPadButton);
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
        hold(Key::Escape, kPadButton);
      }
      return Action::None;
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) letGo(Key::Z, kPadButton);
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
        letGo(Key::Escape, kPadButton);
      }
      return Action::None;
    default: return Action::None;
  }
}

}  // namespace desktop
