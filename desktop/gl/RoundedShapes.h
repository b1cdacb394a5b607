#pragma once

#include <glm/glm.hpp>

#include "desktop/gl/MeshAssembler.h"

namespace desktop {

// A box of half size `h` with edges rounded by `bevel` metres (clamped to fit) and its top narrowed by
// `taper` (fractions in x and z, clamped to [0, 0.95]); bevelSteps faces per quarter of a rounded edge.
void roundedBox(MeshAssembler& b, glm::vec3 h, float bevel, glm::vec2 taper, int bevelSteps);

// A tyre of half size `h` (axle along x; h.x half the width): a rounded tread, side walls, and a recess
// on each side down to 0.55 of the width's half, where a rim sits.
void tyre(MeshAssembler& b, glm::vec3 h, int segments);

// A fence of half size `h`: posts about every 2.5 m along its longer side, two rails between them, one
// closed solid each, their edges rounded in `bevelSteps` faces.
void fence(MeshAssembler& b, glm::vec3 h, int bevelSteps);

// How deep a tyre's recess goes: the recess floor lies this fraction of the half width from the middle,
// within this fraction of the radius.
inline constexpr float kTyreRecessDepth = 0.55f;
inline constexpr float kTyreRecessRadius = 0.68f;

}  // namespace desktop
