#pragma once

#include <cstdint>
#include <vector>

namespace desktop {

// A square, seamlessly tiling grime picture made from a seeded noise (no image files): RGBA8 rows where
// red is broad uneven patches, green dirty runs (long along the picture's y), blue small round spots and
// alpha a fine grain. The same seed always gives the same picture.
std::vector<uint8_t> bakeGrime(int32_t seed, int size);

}  // namespace desktop
