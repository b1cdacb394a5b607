#pragma once

#include <cstdint>
#include <vector>

#include "engine/dirt/DirtTexel.h"
#include "engine/dirt/MaskGrid.h"

namespace desktop {

// Mask data in the exact layout of its textures, so the GL driver copies it as it is: a conversion on
// upload (three floats into a four-channel texel, floats into halves) costs the driver a scratch image
// and a page-faulting allocation every time, and the masks upload every frame while the jet is on.

// The IEEE half nearest to v (ties to even, as the GL's own conversion rounds); beyond the half range it
// is infinity, and NaN stays NaN.
uint16_t halfOf(float v);

// The rectangle r of one face's rows (nu texels wide, starting at faceData), packed row by row.
void packHalves(const float* faceData, int nu, const engine::MaskGrid::Rect& r, std::vector<uint16_t>& out);
// Texels as four floats (dirt, wet until, seconds to dry, 0).
void packTexels(const engine::DirtTexel* faceData, int nu, const engine::MaskGrid::Rect& r, std::vector<float>& out);

}  // namespace desktop
