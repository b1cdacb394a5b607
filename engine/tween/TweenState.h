#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"

namespace engine::detail {

// One tween as the system runs it. Times are doubles so that frames of 1/60 s add up to whole durations.
struct TweenState {
  Ref<GameObject> object;
  std::string objectName;
  TweenProperty property = TweenProperty::LocalPosition;
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  double duration = 0.0;
  double delay = 0.0;
  double waited = 0.0;
  // Time into the current cycle.
  double elapsed = 0.0;
  Ease ease = Ease::OutQuad;
  int cycles = 1;
  int cycle = 0;
  LoopMode loopMode = LoopMode::Restart;
  bool unscaled = false;
  // The start value has been read (when the delay ended).
  bool started = false;
  bool finished = false;
  std::function<void()> onComplete;
};

}  // namespace engine::detail
