/*
 * Sets up a rect's layout fields and works out where it ends up on its canvas. Nothing is cached:
 * screenRect() climbs the parents and lays the chain out again on each call, so it reflects field
 * changes at once.
 */
#include "engine/ui/UiRect.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFrame.h"

namespace engine {

namespace {
const CanvasRect kNoCanvasSpace{glm::vec2(0.0f), glm::vec2(1280.0f, 720.0f)};
}

void UiRect::stretch(float inset) {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  pivot = glm::vec2(0.5f);
  anchoredPosition = glm::vec2(0.0f);
  // Size adds to the stretched anchor box: an inset of 10 gives -20, so a parent 200 wide leaves a
  // rect 180 wide, from 10 to 190.
  size = glm::vec2(-2.0f * inset);
}

void UiRect::place(glm::vec2 anchor, glm::vec2 position, glm::vec2 rectSize) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  size = rectSize;
}

Canvas* UiRect::canvas() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    if (auto* c = o->getComponent<Canvas>()) return c;
  }
  return nullptr;
}

UiRect* UiRect::parentRect() const {
  if (gameObject().getComponent<Canvas>()) return nullptr;
  for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
    // The rect is tested before the canvas, so a rect on the canvas object itself can be the
    // parent.
    if (auto* r = o->getComponent<UiRect>()) return r;
    if (o->getComponent<Canvas>()) return nullptr;
  }
  return nullptr;
}

CanvasRect UiRect::screenRect() const {
  std::vector<const UiRect*> chain;
  for (const UiRect* r = this; r; r = r->parentRect()) chain.push_back(r);
  const Canvas* c = canvas();
  UiFrame frame = UiFrame::root(c ? c->rect() : kNoCanvasSpace);
  // The chain was gathered from this rect upwards; it is walked in reverse because each frame
  // needs its parent's.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // The canvas's own rect always fills the canvas.
    if ((*it)->gameObject().getComponent<Canvas>()) continue;
    frame = frame.child(**it);
  }
  return frame.area();
}

}  // namespace engine
