#pragma once

#include "engine/core/System.h"

namespace engine {

// Moves the services that follow the frame, right after the clocks advance: the wall clock (a
// simulated one moves with unscaled frame time) and the review service's pending operations.
class ServiceTicker : public System {
 public:
  void run(FramePhase phase, Engine& engine) override;
};

}  // namespace engine
