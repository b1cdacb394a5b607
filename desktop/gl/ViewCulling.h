#pragma once

#include <glm/glm.hpp>

namespace desktop {

// True when the box [min, max] (in the space `clipFromLocal` maps from) lies wholly outside the view
// volume that matrix projects onto, so drawing it cannot put a pixel on screen: all eight corners
// beyond one and the same clip plane. A box that only might be outside counts as inside.
bool outsideView(const glm::mat4& clipFromLocal, const glm::vec3& min, const glm::vec3& max);

}  // namespace desktop
