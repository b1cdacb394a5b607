#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/render/CameraSurroundings.h"

namespace engine {
class FollowCamera;
}
class LevelModel_Handler;

// The camera work of a level's cut scene: the main camera leaves the player, flies through the
// waypoints over the cut scene's length, looking at the level's vehicles, and comes back when the cut
// scene ends or is skipped. Where a waypoint's line runs into a wall or a roof, or a wall would stand
// between the camera and the vehicles, the camera rises until it is clear.
class CutSceneCamera : public engine::Script {
 public:
  engine::Ref<LevelModel_Handler> model;
  engine::Ref<engine::GameObject> camera;
  engine::Ref<engine::FollowCamera> follow;
  // Where the camera passes, evenly spread over the cut scene.
  std::vector<glm::vec3> path;
  // What the cut scene is about; it looks at their middle (the yard's middle without any).
  std::vector<engine::Ref<engine::GameObject>> vehicles;

  void Start() override;
  // Puts the camera back behind the player.
  void finish();

 private:
  engine::Routine fly();
  glm::vec3 lookPoint() const;
  // The nearest place at or above `p` in the clear with a free view of `look`.
  glm::vec3 clearOf(glm::vec3 p, glm::vec3 look);
  bool flying_ = false;
  engine::CameraSurroundings around_;
};
