#pragma once

#include <cstdint>
#include <map>

#include <glm/glm.hpp>

union SDL_Event;

namespace engine {
class Input;
}

namespace desktop {

// Two-finger camera gestures on a touch screen: dragging both fingers orbits the camera, pinching zooms
// it. One finger is left alone (it presses buttons and works the stick).
class TouchLook {
 public:
  // Degrees of orbit per screen width of drag.
  static constexpr float kDegreesPerWidth = 180.0f;

  // Feeds look and zoom into `input`; true when the event was a finger event (others may still use it).
  bool handle(const SDL_Event& event, engine::Input& input);
  // Forgets every finger (focus lost).
  void reset() { fingers_.clear(); }

 private:
  // Finger positions, normalised to the window (0..1).
  std::map<int64_t, glm::vec2> fingers_;
};

}  // namespace desktop
