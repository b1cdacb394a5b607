#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SceneTest.h"

// A scene test with the UI system installed and helpers to lay out elements by their top-left corner on a
// 1280x720 canvas and to drive the pointer frame by frame.
class UiSceneTest : public testing_support::SceneTest {
 public:
  UiSceneTest() { engine::installUi(engine()); }

  engine::UiSystem& ui() { return *engine().system<engine::UiSystem>(); }

  static engine::GameObject& makeCanvas(engine::Scene& s, const std::string& name = "Canvas", int sortOrder = 0) {
    engine::GameObject& o = s.createObject(name);
    o.addComponent<engine::Canvas>().sortOrder = sortOrder;
    return o;
  }

  // An element whose rect's top-left corner is at `topLeft` inside its parent's rect.
  static engine::GameObject& element(engine::Scene& s, engine::GameObject& parent, const std::string& name,
                                     glm::vec2 topLeft, glm::vec2 size) {
    engine::GameObject& o = s.createObject(name, &parent);
    o.addComponent<engine::UiRect>().place(glm::vec2(0.0f), topLeft, size);
    return o;
  }

  // One frame with the pointer going down at p.
  void press(glm::vec2 p) {
    engine().input().pointerPress(p);
    step();
  }
  // One frame with the pointer moved to p (still held).
  void drag(glm::vec2 p) {
    engine().input().pointerMove(p);
    step();
  }
  // One frame with the pointer going up at p.
  void release(glm::vec2 p) {
    engine().input().pointerRelease(p);
    step();
  }
  // Down and up at p within one frame.
  void tap(glm::vec2 p) {
    engine().input().pointerPress(p);
    engine().input().pointerRelease(p);
    step();
  }
};
