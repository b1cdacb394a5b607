#pragma once

#include "engine/core/Component.h"

namespace engine {

// Put beside a particle system: every particle of it that dies on an object with a DirtMask stamps this
// brush into the mask there.
class DirtBrush : public Component {
 public:
  DirtBrush() = default;
  explicit DirtBrush(float radius) : radius(radius) {}

  // Metres. Usually a quarter metre.
  float radius = 0.25f;
  // Share of the dirt one contact takes at the brush's centre.
  float strength = 0.05f;
  // Seconds a stamped spot stays wet.
  float drySeconds = 4.0f;
};

}  // namespace engine
