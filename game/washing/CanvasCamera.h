#pragma once

#include "engine/core/Script.h"

// Turns its object every frame to face the main camera (world up as up); without one it keeps its rotation.
class CanvasCamera : public engine::Script {
 public:
  void Update() override;
};
