#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Script.h"

// Keeps the colour of the menu's avatar image in step with the avatar it shows: the menu swaps only the
// picture name when the player picks another avatar, and a front end without pictures shows the colour.
class MainMenuAvatarTint : public engine::Script {
 public:
  // Picture name and colour of each avatar.
  std::vector<std::pair<std::string, glm::vec4>> colours;

  void LateUpdate() override;
};
