#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/CanvasRect.h"

namespace engine {

class Canvas;
class Component;
class Engine;
class UiRect;

// One UI element as it is drawn this frame.
struct UiElement {
  UiRect* rect = nullptr;
  Canvas* canvas = nullptr;
  // Where it lies on the canvas, scales applied.
  CanvasRect area;
  // The pivot point on the canvas, the centre of its rotation.
  glm::vec2 pivotPoint{0.0f};
  // The object's own rotation about the view axis, in degrees (counter-clockwise as the transform's z).
  float rotationDegrees = 0.0f;
};

// Every UiRect active in the hierarchy under an active, enabled canvas, back to front: canvases by
// sortOrder (then scene order), each canvas's tree parents first, children by index. A canvas nested in
// another starts a tree of its own. Valid until objects change; gather again each frame.
std::vector<UiElement> collectUiElements(const Engine& engine);

// The element that takes the pointer at `point`: the topmost element that contains it and either blocks
// raycasts or carries a pointer handler (Button, InputField, Joystick, FireButton, enabled or not).
// Returns its index in `elements`, or -1 when nothing takes the point.
int hitTest(const std::vector<UiElement>& elements, glm::vec2 point);

// The component a hit goes to: the nearest pointer handler on the hit object or above it, or nullptr
// when the hit lands on a blocking panel with none.
Component* pointerHandler(UiRect& hit);

}  // namespace engine
