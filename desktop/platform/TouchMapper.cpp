/*
 * Gives each finger a role when it goes down and handles its later motion and lift by that role. A
 * Pointer finger feeds the engine's UI pointer, a Fire finger holds a key through holdKey_, and a
 * Stick finger sets the analogue move directly. The event methods share the fingers_ list, while
 * beginFrame drops sticks that are no longer usable and releaseAll ends everything at once.
 */
#include "desktop/platform/TouchMapper.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/FireButton.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace desktop {

namespace {

// Null when nothing lies under the point (hitTest gives a negative index) or the element hit has
// no handler.
engine::Component* handlerAt(engine::Engine& engine, glm::vec2 point) {
  const std::vector<engine::UiElement> elements = engine::collectUiElements(engine);
  const int hit = engine::hitTest(elements, point);
  return hit >= 0 ? engine::pointerHandler(*elements[static_cast<std::size_t>(hit)].rect) : nullptr;
}

}  // namespace

TouchMapper::TouchMapper(engine::Engine& engine, ToCanvas toCanvas, HoldKey holdKey)
    : engine_(engine), toCanvas_(std::move(toCanvas)), holdKey_(std::move(holdKey)) {}

// The result points into the vector, so it is good only until the list changes. Callers that erase
// subtract data() from it to get the index.
TouchMapper::Finger* TouchMapper::find(std::int64_t id) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
  return it == fingers_.end() ? nullptr : &*it;
}

// The lowest number no listed finger uses, so numbers are reused: with 2000 and 2002 taken the
// result is 2001. Separate sources keep two fingers on the same key apart.
int TouchMapper::freeSource() const {
  for (int source = kFirstSource;; ++source) {
    if (std::none_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.source == source; })) {
      return source;
    }
  }
}

void TouchMapper::fingerDown(std::int64_t id, glm::vec2 normalised) {
  // A down for a finger already down means its up was lost: end what it did first, and forget it, or
  // the finger would count as down for good.
  if (Finger* stale = find(id)) {
    lift(*stale, toCanvas_(normalised));
    fingers_.erase(fingers_.begin() + (stale - fingers_.data()));
  }
  const glm::vec2 point = toCanvas_(normalised);
  Finger finger;
  finger.id = id;
  finger.source = freeSource();
  // The role is free again once the pointer finger lifts. Fingers still down are not promoted; the
  // next one to go down takes it.
  const bool pointerTaken =
      std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.role == Role::Pointer; });
  if (!pointerTaken) {
    finger.role = Role::Pointer;
    engine_.input().pointerPress(point);
  } else if (engine::Component* handler = handlerAt(engine_, point); handler && handler->isActiveAndEnabled()) {
    if (auto* fire = dynamic_cast<engine::FireButton*>(handler)) {
      finger.role = Role::Fire;
      // The key is copied into the finger, so lifting lets go of the key that was pressed without
      // asking the button again.
      finger.key = fire->key;
      holdKey_(finger.key, finger.source, true);
    } else if (auto* stick = dynamic_cast<engine::Joystick*>(handler); stick && !stick->dragging()) {
      // A stick that is already being dragged is refused, and the finger then stays Ignored.
      finger.role = Role::Stick;
      finger.stick = engine::Ref<engine::Joystick>(*stick);
      driveStick(*stick, point);
    }
  }
  // Ignored fingers are listed too, so touching() counts them.
  fingers_.push_back(finger);
}

void TouchMapper::fingerMotion(std::int64_t id, glm::vec2 normalised) {
  Finger* finger = find(id);
  if (!finger) return;
  const glm::vec2 point = toCanvas_(normalised);
  if (finger->role == Role::Pointer) {
    engine_.input().pointerMove(point);
  } else if (finger->role == Role::Stick) {
    // The reference may have become empty since the finger went down; the finger then moves
    // nothing until beginFrame releases it.
    if (engine::Joystick* stick = finger->stick.get()) driveStick(*stick, point);
  }
}

void TouchMapper::fingerUp(std::int64_t id, glm::vec2 normalised) {
  Finger* finger = find(id);
  if (!finger) return;
  lift(*finger, toCanvas_(normalised));
  fingers_.erase(fingers_.begin() + (finger - fingers_.data()));
}

// Ends the finger's effect but leaves it in the list for the caller to erase. The role becomes
// Ignored, so a second lift would do nothing.
void TouchMapper::lift(Finger& finger, glm::vec2 point) {
  switch (finger.role) {
    case Role::Pointer: engine_.input().pointerRelease(point); break;
    case Role::Fire: holdKey_(finger.key, finger.source, false); break;
    case Role::Stick: releaseStick(finger); break;
    case Role::Ignored: break;
  }
  finger.role = Role::Ignored;
}

void TouchMapper::beginFrame() {
  for (Finger& f : fingers_) {
    if (f.role != Role::Stick) continue;
    engine::Joystick* stick = f.stick.get();
    // The finger stays listed as Ignored until it lifts, so it does not take hold again if the
    // stick comes back.
    if (!stick || !stick->isActiveAndEnabled()) releaseStick(f);
  }
}

void TouchMapper::releaseAll() {
  // No finger position comes with this call, so the pointer is released where it last was.
  for (Finger& f : fingers_) lift(f, engine_.input().pointerPosition());
  fingers_.clear();
}

// The same deflection the UI system gives a stick dragged by the pointer.
void TouchMapper::driveStick(engine::Joystick& stick, glm::vec2 point) {
  engine_.input().setAnalogueMove(stick.pointTo(point));
}

void TouchMapper::releaseStick(Finger& finger) {
  if (engine::Joystick* stick = finger.stick.get()) stick->recentre();
  // Zeroed even when the stick is gone, so its last deflection does not stay in the input.
  engine_.input().setAnalogueMove(glm::vec2(0.0f));
  finger.stick.reset();
  finger.role = Role::Ignored;
}

}  // namespace desktop
