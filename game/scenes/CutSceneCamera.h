#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

namespace engine {
class FollowCamera;
}
class LevelModel_Handler;

// The camera work of a level's cut scene: the main camera leaves the player, flies through the
// waypoints over the cut scene's length and comes back when the cut scene ends or is skipped.
class CutSceneCamera : public engine::Script {
 public:
  engine::Ref<LevelModel_Handler> model;
  engine::Ref<engine::GameObject> camera;
  engine::Ref<engine::FollowCamera> follow;
  // Where the camera passes, evenly spread over the cut scene; it looks at the yard's middle.
  std::vector<glm::vec3> path;

  void Start() override;
  // Puts the camera back behind the player.
  void finish();

 private:
  engine::Routine fly();
  bool flying_ = false;
};
