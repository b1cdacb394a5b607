/*
 * Turns the frame's pointer and keyboard state into button presses, joystick movement, held keys
 * and text edits. In the Input phase it sizes the canvases, cleans up a dead capture or focus,
 * then handles pointer down, hold, typing and pointer up in that order. A press that lands on a
 * usable button, joystick or fire button is remembered in the capture until the pointer goes up or
 * the component goes away. Scripted clicks skip the pointer and the capture but share the final
 * press step, so listeners see the same events. Listeners may destroy objects, so the code
 * re-checks references after calling them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/FireButton.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CompactPlacement.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// The checks a pointer press makes too (the hit test stands in for the cover check).
std::optional<std::string> basicBlocker(const Button& b) {
  // Liveness is tested first because the later checks read the button's object. The returned text
  // completes the sentence "cannot press 'name': ...".
  if (!b.alive()) return "it has been destroyed";
  if (!b.gameObject().activeInHierarchy()) return "it is not active in the hierarchy";
  if (!b.enabled()) return "its button is disabled";
  if (!b.interactable()) return "it is not interactable";
  return std::nullopt;
}

// Decides both whether a field may gain focus and, each frame, whether it may keep it.
bool mayFocus(const InputField& f) { return f.isActiveAndEnabled() && f.interactable(); }

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

InputField* UiSystem::focusedField() const { return focused_.get(); }

// Gathers the layout at most once until something clears the fresh flag. The reference is to a
// member that the next gathering replaces, so don't hold it across a listener call.
const std::vector<UiElement>& UiSystem::elements() {
  if (!elementsFresh_) {
    elements_ = collectUiElements(engine_);
    elementsFresh_ = true;
  }
  return elements_;
}

void sizeCanvases(Engine& engine) {
  const std::optional<glm::ivec2> screen = engine.screenSize();
  if (!screen) return;
  engine.forEachObject([&](GameObject& o) {
    if (auto* c = o.getComponent<Canvas>()) c->setScreenSize(glm::vec2(*screen), engine.screenDensity(), engine.uiZoom());
  });
  followCanvasShapes(engine);
}

void UiSystem::run(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Input) return;
  // Hit tests lay out against the window the front end reported.
  sizeCanvases(engine);
  // The previous layout may be out of date after other systems ran and the canvases were resized.
  elementsFresh_ = false;
  const Input& in = engine.input();
  const glm::vec2 point = in.pointerPosition();

  releaseStaleCaptures();
  // A reference to a destroyed field keeps its id but yields null, which tells it apart from one
  // that was never set.
  if (focused_.id() != ObjectId{} && !focused_) focused_.reset();
  if (InputField* f = focused_.get(); f && !mayFocus(*f)) endEdit(*f);

  if (in.pointerDown()) pointerDown(point);
  if (in.pointerHeld()) pointerHeld(point);
  feedFocusedField();
  if (in.pointerUp()) pointerUp(point);
  elementsFresh_ = false;
}

void UiSystem::releaseStaleCaptures() {
  if (capture_.id() == ObjectId{}) return;
  if (Component* c = capture_.get(); c && c->isActiveAndEnabled()) return;
  letGo();
}

// Works even when the captured component is destroyed: the casts then give null, and the joystick
// flag and held key still say which input to undo. Without them the player would keep moving or
// firing.
void UiSystem::letGo() {
  Component* c = capture_.get();
  if (auto* b = dynamic_cast<Button*>(c)) b->pressed_ = false;
  if (auto* j = dynamic_cast<Joystick*>(c)) {
    releaseJoystick(*j);
  } else if (captureIsJoystick_) {
    engine_.input().setAnalogueMove(glm::vec2(0.0f));
  }
  if (auto* f = dynamic_cast<FireButton*>(c)) {
    releaseFire(*f);
  } else if (heldKey_) {
    engine_.input().releaseKey(*heldKey_);
  }
  heldKey_.reset();
  captureIsJoystick_ = false;
  capture_.reset();
}

void UiSystem::pointerDown(glm::vec2 point) {
  // A capture whose up never came is let go first, without a click.
  if (capture_.id() != ObjectId{}) letGo();

  const int hit = hitTest(elements(), point);
  Ref<Component> handler = hit >= 0 ? pointerHandler(*elements()[static_cast<std::size_t>(hit)].rect) : nullptr;

  // Any press that doesn't go to the focused field ends its edit, a press on empty space included.
  // The end-edit listener may destroy the hit component, so it is read from its reference again
  // below.
  if (InputField* f = focused_.get(); f && handler.get() != f) endEdit(*f);
  Component* h = handler.get();
  if (!h) return;

  if (auto* b = dynamic_cast<Button*>(h)) {
    // A button that can't be pressed still uses up the press; nothing drawn under it is tried
    // instead.
    if (basicBlocker(*b)) return;
    b->pressed_ = true;
    capture_ = handler;
  } else if (auto* f = dynamic_cast<InputField*>(h)) {
    // Focusing again would throw the caret to the end of the text.
    if (!f->isFocused()) focus(*f);
  } else if (auto* j = dynamic_cast<Joystick*>(h)) {
    if (!j->isActiveAndEnabled()) return;
    capture_ = handler;
    captureIsJoystick_ = true;
    j->dragging_ = true;
    dragJoystick(*j, point);
  } else if (auto* fire = dynamic_cast<FireButton*>(h)) {
    if (!fire->isActiveAndEnabled()) return;
    capture_ = handler;
    fire->held_ = true;
    // The key is remembered as pressed, so the release matches even if the component's key changes
    // meanwhile.
    heldKey_ = fire->key;
    engine_.input().pressKey(fire->key);
  }
}

void UiSystem::pointerHeld(glm::vec2 point) {
  Component* c = capture_.get();
  if (auto* j = dynamic_cast<Joystick*>(c)) {
    dragJoystick(*j, point);
  } else if (auto* b = dynamic_cast<Button*>(c)) {
    // The pressed look follows the pointer in and out of the button.
    if (auto* r = b->gameObject().getComponent<UiRect>()) b->pressed_ = r->screenRect().contains(point);
  }
}

void UiSystem::pointerUp(glm::vec2 point) {
  Component* c = capture_.get();
  // The capture is dropped before any listener runs, while the held key stays until the end
  // because releasing the fire button reads it.
  capture_.reset();
  if (auto* j = dynamic_cast<Joystick*>(c)) {
    releaseJoystick(*j);
  } else if (auto* f = dynamic_cast<FireButton*>(c)) {
    releaseFire(*f);
  } else if (auto* b = dynamic_cast<Button*>(c)) {
    b->pressed_ = false;
    const int hit = hitTest(elements(), point);
    Component* under = hit >= 0 ? pointerHandler(*elements()[static_cast<std::size_t>(hit)].rect) : nullptr;
    // Sliding off the button and back on before letting go still counts as a click; letting go
    // elsewhere doesn't.
    if (under == b && !basicBlocker(*b)) press(*b);
  }
  captureIsJoystick_ = false;
  heldKey_.reset();
}

void UiSystem::feedFocusedField() {
  InputField* f = focused_.get();
  if (!f) return;
  const Input& in = engine_.input();
  Ref<InputField> field(f);
  if (!in.typedText().empty()) f->insertText(in.typedText());
  // A listener of onValueChanged may have destroyed or hidden the field.
  if (!field || !f->isFocused()) return;
  if (in.getKeyDown(Key::Backspace)) f->deleteBackward();
  if (!field || !f->isFocused()) return;
  if (in.getKeyDown(Key::Left)) f->moveCaret(-1);
  if (in.getKeyDown(Key::Right)) f->moveCaret(1);
  if (in.getKeyDown(Key::Enter)) endEdit(*f);
}

// Focus is cleared before the listeners run, so a listener can already focus another field. The
// field isn't touched after them, as they may have destroyed it.
void UiSystem::endEdit(InputField& field) {
  field.focused_ = false;
  if (focused_.get() == &field) focused_.reset();
  field.onEndEdit.setOwnerName(field.name());
  field.onEndEdit.invoke(field.text());
  elementsFresh_ = false;
}

bool UiSystem::focus(InputField& field) {
  if (!field.alive() || !mayFocus(field)) {
    engine_.log().warn("ui: cannot focus '" + (field.alive() ? field.name() : std::string("destroyed field")) +
                       "': it is hidden, disabled or not interactable");
    return false;
  }
  if (InputField* current = focused_.get(); current && current != &field) endEdit(*current);
  // The listener of the edit just ended may have hidden this field.
  if (!field.alive() || !mayFocus(field)) return false;
  focused_ = Ref<InputField>(field);
  field.focused_ = true;
  field.setCaretPosition(field.length());
  return true;
}

void UiSystem::clearFocus() {
  if (InputField* f = focused_.get()) endEdit(*f);
  focused_.reset();
}

void UiSystem::dragJoystick(Joystick& stick, glm::vec2 point) { engine_.input().setAnalogueMove(stick.pointTo(point)); }

void UiSystem::releaseJoystick(Joystick& stick) {
  stick.dragging_ = false;
  stick.recentre();
  engine_.input().setAnalogueMove(glm::vec2(0.0f));
}

void UiSystem::releaseFire(FireButton& fire) {
  fire.held_ = false;
  engine_.input().releaseKey(heldKey_.value_or(fire.key));
}

// The name is copied and the button held by reference because a buttonPressed listener may destroy
// it, in which case onClick is not raised.
void UiSystem::press(Button& button) {
  Ref<Button> alive(button);
  const std::string name = button.name();
  engine_.transcript().record("button", {{"name", name}});
  buttonPressed.invoke(name);
  if (Button* b = alive.get()) {
    b->onClick.setOwnerName(name);
    b->onClick.invoke();
  }
  elementsFresh_ = false;
}

std::optional<std::string> UiSystem::pressBlocker(const Button& button) const {
  if (auto why = basicBlocker(button)) return why;
  const UiRect* own = button.gameObject().getComponent<UiRect>();
  if (!own) return std::nullopt;
  // Lays the UI out afresh, as this const query can't refill the cached elements.
  const std::vector<UiElement> all = collectUiElements(engine_);
  const auto at = std::find_if(all.begin(), all.end(), [&](const UiElement& e) { return e.rect == own; });
  // A button without a rect, or not on a drawn canvas, can't be covered and so counts as
  // pressable.
  if (at == all.end()) return std::nullopt;
  const glm::vec2 centre = at->area.center();
  // Later elements are drawn on top: for a button at index 4 of 10, indices 5 to 9 are checked,
  // and only against its centre.
  for (auto it = at + 1; it != all.end(); ++it) {
    if (!it->rect->blocksRaycasts || !it->area.contains(centre)) continue;
    // A blocking rect inside the button passes its hits up to the button, so it isn't a cover.
    if (pointerHandler(*it->rect) == &button) continue;
    return "it is covered by '" + it->rect->name() + "'";
  }
  return std::nullopt;
}

bool UiSystem::click(Button& button) {
  if (auto why = pressBlocker(button)) {
    engine_.log().warn("ui: cannot press '" + (button.alive() ? button.name() : std::string("destroyed button")) +
                       "': " + *why);
    return false;
  }
  press(button);
  return true;
}

UiSystem& installUi(Engine& engine) {
  if (auto* existing = engine.system<UiSystem>()) return *existing;
  return engine.addSystem(std::make_unique<UiSystem>(engine));
}

bool clickByName(Engine& engine, const std::string& objectName) {
  UiSystem* ui = engine.system<UiSystem>();
  if (!ui) {
    engine.log().error("ui: cannot press '" + objectName + "': no UI system is installed");
    return false;
  }
  GameObject* object = engine.find(objectName);
  if (!object) {
    bool exists = false;
    // The lookup above finds active objects only; this second pass just picks the more helpful
    // message.
    engine.forEachObject([&](GameObject& o) { exists = exists || o.name() == objectName; });
    engine.log().warn("ui: cannot press '" + objectName + "': " +
                      (exists ? "it is not active in the hierarchy" : "there is no object with that name"));
    return false;
  }
  Button* button = object->getComponent<Button>();
  if (!button) {
    engine.log().warn("ui: cannot press '" + objectName + "': the object has no button");
    return false;
  }
  return ui->click(*button);
}

}  // namespace engine
