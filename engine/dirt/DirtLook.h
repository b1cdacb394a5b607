#pragma once

#include <cstdint>

namespace engine {

// How a part's dirt looks, handed from the game to the renderer beside its mask: weights of each kind of
// grime (0 to 1) and the seed of their noise.
struct DirtLook {
  // Mud thrown up low on the body.
  float mud = 0.6f;
  // Runs down the sides from the top edges.
  float streaks = 0.3f;
  // A film of dust, thickest on flat tops, and dried spots.
  float dust = 0.4f;
  int32_t seed = 1;
};

}  // namespace engine
