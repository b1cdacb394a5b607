#pragma once

#include <cstdint>
#include <vector>

namespace desktop {

// Metres of ground one repeat of the baked pattern covers.
constexpr float kGroundPatternMetres = 48.0f;

// The mown-lawn pattern of the ground, baked once for the low tier instead of worked out per pixel:
// soft three-metre squares under broad lighter and darker patches, tiling every kGroundPatternMetres.
// One byte per texel, row by row; a byte b stands for a brightness factor of 0.8 + 0.4 * b / 255.
std::vector<uint8_t> bakeGroundPattern(int size);

}  // namespace desktop
