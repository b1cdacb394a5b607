#pragma once

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

// On a level object: while the level is active its HUD group shows and the player stays inside its yard.
class LevelYard : public engine::Script {
 public:
  // The level's HUD group (bars, ticks, task line).
  engine::Ref<engine::GameObject> hudGroup;
  // The player root, carrying the CharacterMotor.
  engine::Ref<engine::GameObject> player;
  // Walkable half-extents along x and z, centred on the origin.
  glm::vec2 halfSize{15.0f, 15.0f};

  void OnEnable() override;
  void OnDisable() override;
};
