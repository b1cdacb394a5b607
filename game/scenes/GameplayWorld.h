#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/content/GameContent.h"

namespace engine {
class FollowCamera;
}
class SprayView;

// What the gameplay scene has around its levels: the player with one gun object per store item (each
// with its water stream and spray control, all inactive until the controller picks one), the main
// camera following the player (and framing the vehicle being sprayed), the light and the environment root.
struct GameplayWorld {
  engine::Ref<engine::GameObject> player;
  std::vector<engine::Ref<engine::GameObject>> guns;
  engine::Ref<engine::GameObject> camera;
  engine::Ref<engine::FollowCamera> follow;
  // Frames the vehicle being sprayed and reports whether it is in view.
  engine::Ref<SprayView> sprayView;
  engine::Ref<engine::GameObject> env;
};

// Height of the gun above the player's feet, metres: the jet leaves level from here and falls, so the
// player reaches low parts from farther away and high parts from close by.
inline constexpr float kGunHeight = 1.5f;

GameplayWorld buildGameplayWorld(engine::Scene& scene, const GameContent& content);
