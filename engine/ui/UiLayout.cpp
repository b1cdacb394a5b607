/*
 * Flattens the object trees under the enabled canvases into one list in draw order, then answers
 * pointer questions from it. Each recursion step hands its frame down, so a child is placed in its
 * parent's space before its area is mapped to the canvas. A pointer event goes through hitTest
 * first, and the rect it picks goes to pointerHandler, which may settle on an ancestor.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FireButton.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// Turns the x axis by the local rotation and measures its angle in the xy plane, so the result
// lies within -180 to 180 and leaves out any rotation of the parents.
float zRotationDegrees(const Transform& t) {
  const glm::vec3 x = t.localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  return glm::degrees(std::atan2(x.y, x.x));
}

UiElement makeElement(UiRect& rect, Canvas& canvas, const UiFrame& frame) {
  UiElement e;
  e.rect = &rect;
  e.canvas = &canvas;
  e.area = frame.area();
  e.pivotPoint = frame.toCanvas(frame.pivotPoint);
  e.rotationDegrees = zRotationDegrees(rect.transform());
  return e;
}

void collectChildren(GameObject& object, Canvas& canvas, const UiFrame& frame, std::vector<UiElement>& out) {
  for (GameObject* child : object.children()) {
    if (!child->alive() || !child->activeSelf()) continue;
    // A nested canvas is a tree of its own.
    if (child->getComponent<Canvas>()) continue;
    if (UiRect* rect = child->getComponent<UiRect>()) {
      const UiFrame childFrame = frame.child(*rect);
      out.push_back(makeElement(*rect, canvas, childFrame));
      collectChildren(*child, canvas, childFrame, out);
    } else {
      // Without a rect the parent's frame passes through unchanged, so this object's own scale has
      // no effect on the layout below it.
      collectChildren(*child, canvas, frame, out);
    }
  }
}

bool hasPointerHandler(const GameObject& o) {
  return o.getComponent<Button>() || o.getComponent<InputField>() || o.getComponent<Joystick>() ||
         o.getComponent<FireButton>();
}

}  // namespace

std::vector<UiElement> collectUiElements(const Engine& engine) {
  std::vector<Canvas*> canvases;
  engine.forEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    if (Canvas* c = o.getComponent<Canvas>(); c && c->enabled()) canvases.push_back(c);
  });
  // The sort must be stable: canvases with equal sortOrder keep the order in which the engine
  // visits them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });

  std::vector<UiElement> out;
  for (Canvas* canvas : canvases) {
    const UiFrame root = UiFrame::root(canvas->rect());
    // The canvas's own rect takes the root frame, whatever its anchors and size say, and goes in
    // first so that it lies behind its children.
    if (UiRect* own = canvas->gameObject().getComponent<UiRect>()) out.push_back(makeElement(*own, *canvas, root));
    collectChildren(canvas->gameObject(), *canvas, root, out);
  }
  return out;
}

int hitTest(const std::vector<UiElement>& elements, glm::vec2 point) {
  // The list runs back to front, so walking it backwards meets the topmost element first.
  for (int i = static_cast<int>(elements.size()) - 1; i >= 0; --i) {
    const UiElement& e = elements[static_cast<std::size_t>(i)];
    if (!e.rect->alive() || !e.area.contains(point)) continue;
    if (e.rect->blocksRaycasts || hasPointerHandler(e.rect->gameObject())) return i;
  }
  return -1;
}

Component* pointerHandler(UiRect& hit) {
  for (GameObject* o = &hit.gameObject(); o; o = o->parent()) {
    if (auto* c = o->getComponent<Button>()) return c;
    if (auto* c = o->getComponent<InputField>()) return c;
    if (auto* c = o->getComponent<Joystick>()) return c;
    if (auto* c = o->getComponent<FireButton>()) return c;
    // Checked after the handlers, so one on the canvas object itself still counts, but the search
    // never climbs into an outer canvas.
    if (o->getComponent<Canvas>()) break;
  }
  return nullptr;
}

}  // namespace engine
