#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace desktop {

// Hair colour of a face (a few natural shades and a playful one), fixed by its sprite name so the same
// avatar looks the same on every screen.
glm::vec3 avatarHairColour(const std::string& name);

// Coins in each column of the pile drawn for day `day` of the daily reward (days outside 1..7 clamp),
// left to right; later days have more coins and more columns, the tallest in the middle.
std::vector<int> coinPileColumns(int day);

}  // namespace desktop
