#pragma once

namespace engine {

class Engine;

// The points of a frame where engine systems (UI hit testing, physics, tweens, rendering) run.
enum class FramePhase { Input, Physics, Tweens, Render };

// An engine system plugged into the frame. Systems run in the order they were added.
class System {
 public:
  virtual ~System() = default;
  virtual void run(FramePhase phase, Engine& engine) = 0;
};

}  // namespace engine
