#pragma once

namespace engine {

// One texel of a dirt mask.
struct DirtTexel {
  // Share of the starting dirt still there: 1 dirty, 0 clean.
  float dirt = 1.0f;
  // Game time at which the texel has dried again, and how long the brush that wet it takes to dry.
  float wetUntil = 0.0f;
  float drySeconds = 1.0f;
};

}  // namespace engine
