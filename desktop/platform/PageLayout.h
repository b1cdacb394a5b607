#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {
class Engine;
}

namespace desktop {

// The UI as it is laid out this frame, for the page and its tests: a JSON object with the viewport and
// every element a player sees or touches (images, texts, buttons, fields, the stick, fire buttons), each
// with its object name, kind, its text or fill amount if any, the index of the nearest listed element above it (-1 for
// none) and its rect in CSS pixels; controls also say whether a touch at their centre reaches them.
// `cssPerPixel` turns drawable pixels into CSS pixels.
std::string describeLayout(const engine::Engine& engine, glm::vec2 viewportCss, float cssPerPixel);

}  // namespace desktop
