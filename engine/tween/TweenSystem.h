#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/System.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Engine;
class GameObject;

// What a tween drives. WorldPosition and LocalPosition share the object's position: a newer tween of
// either replaces a running one of either; Scale is separate.
enum class TweenProperty { WorldPosition, LocalPosition, LocalScale };

// Runs tweens at FramePhase::Tweens (after LateUpdate), in the order they were started. A tween started
// before the pass of a frame moves in that frame already; one started during the pass (in a completion
// callback) first moves in the next frame. A tween whose object is destroyed ends silently.
class TweenSystem : public System {
 public:
  void run(FramePhase phase, Engine& engine) override;

  // Starts a tween of `property` towards `target` over `seconds` (0 or less: it lands at the next pass).
  // A running tween of the same object and property is killed first (its callback does not run).
  TweenHandle start(GameObject& object, TweenProperty property, glm::vec3 target, float seconds, Ease ease);
  // Kills every tween of the object, without callbacks.
  void killAll(const GameObject& object);
  bool isTweening(const GameObject& object) const;
  // Tweens waiting or moving.
  std::size_t runningCount() const;

 private:
  void advance(detail::TweenState& tween, Engine& engine);
  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

// Adds the tween system to the engine (once; a second call returns the installed one).
TweenSystem& installTweens(Engine& engine);

}  // namespace engine
