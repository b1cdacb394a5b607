#pragma once

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// Asks the front end for a marker at the screen edge pointing toward `target` while the target is off
// screen. Disabling the component (or a null target) removes the marker.
class OffscreenIndicator : public Component {
 public:
  Ref<GameObject> target;
  glm::vec4 color{1.0f, 0.78f, 0.1f, 1.0f};
};

}  // namespace engine
