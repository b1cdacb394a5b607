#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class CollisionWorld;
class Engine;
class GameObject;

// The character's body as a camera sees it: an upright cylinder from the feet.
struct CameraBody {
  glm::vec3 feet{0.0f};
  float radius = 0.4f;
  float height = 1.8f;
};

// Whether the segment a->b passes through the body (touching its side counts).
bool segmentMeetsBody(const CameraBody& body, glm::vec3 a, glm::vec3 b);

// What a camera keeps out of and must see past: the solid colliders of the last physics step, the camera
// obstacles (tree crowns) and the character's body. Refresh once a frame before asking.
class CameraSurroundings {
 public:
  void refresh(Engine& engine, std::optional<CameraBody> body);

  // No solid, obstacle or body nearer to p than `room` metres.
  bool roomAt(glm::vec3 p, float room) const;
  // The segment a->b enters no solid, obstacle or body. Solids on `ignore` or under it do not count (the
  // struck part a sight line ends on, the vehicle a camera circles); without `body` the character's body
  // does not either (a line from its own head).
  bool clearLine(glm::vec3 a, glm::vec3 b, const GameObject* ignore = nullptr, bool body = true) const;

  const CollisionWorld* world() const { return world_; }

 private:
  const CollisionWorld* world_ = nullptr;
  std::optional<CameraBody> body_;
  std::vector<ColliderShape> obstacles_;
  uint64_t obstaclesAt_ = 0;
  bool scanned_ = false;
};

}  // namespace engine
