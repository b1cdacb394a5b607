#pragma once

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"

namespace engine {

class UiRect;

// The on-screen movement stick, on an object with a UiRect. A pointer going down inside the rect starts a
// drag; while it is held the offset from the rect's centre, divided by the radius, is the analogue move
// (Input::setAnalogueMove, x right, y up, length at most 1). Releasing, or the stick being hidden,
// disabled or destroyed during a drag, recentres it to zero.
class Joystick : public Component {
 public:
  // Drag distance for full deflection, in UI units; 0 or less uses half the rect's smaller side.
  float radius = 0.0f;
  // Deflections below this fraction of the radius read as zero. Usually 0.1.
  float deadZone = 0.1f;
  // Optional knob moved with the drag: its anchoredPosition follows the pointer (within the radius) and
  // returns to (0,0) on release, so it should sit centred in the stick.
  Ref<UiRect> handle;

  // The current deflection (x right, y up).
  glm::vec2 axis() const { return axis_; }
  // Deflects the stick towards a UI point (screen units, as UiRect::screenRect): within the radius, dead
  // zone applied, knob moved. Returns the new deflection. Whoever drives the stick feeds it to the input.
  glm::vec2 pointTo(glm::vec2 point);
  // Back to the middle, knob included.
  void recentre();
  bool dragging() const { return dragging_; }

 private:
  friend class UiSystem;
  glm::vec2 axis_{0.0f};
  bool dragging_ = false;
};

}  // namespace engine
