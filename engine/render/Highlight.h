#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks its object's meshes for the player's eye: at a strength above 0 the renderer draws an outline
// round them and lights their surfaces brighter, more so the stronger it is (up to 1).
class Highlight : public Component {
 public:
  float strength = 0.0f;
};

}  // namespace engine
