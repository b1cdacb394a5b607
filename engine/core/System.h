#pragma once

namespace engine {

class Component;
class Engine;

// The points of a frame where engine systems run: Time right after the clocks advance (services that
// follow the frame), then UI hit testing, physics, tweens, rendering.
enum class FramePhase { Time, Input, Physics, Tweens, Render };

// An engine system plugged into the frame. Systems run in the order they were added.
class System {
 public:
  virtual ~System() = default;
  virtual void run(FramePhase phase, Engine& engine) = 0;
  // A component was attached to an object of a loaded scene (systems that keep registries listen).
  virtual void componentAdded(Component& /*component*/) {}
};

}  // namespace engine
