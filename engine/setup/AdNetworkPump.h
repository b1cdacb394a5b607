#pragma once

#include "engine/core/System.h"

namespace engine {

// Delivers the simulated ad networks' due results once a frame, at the end of the frame (render
// phase): what falls due in frame N runs at the start of frame N + 1, from the main-thread queue.
class AdNetworkPump : public System {
 public:
  void run(FramePhase phase, Engine& engine) override;
};

}  // namespace engine
