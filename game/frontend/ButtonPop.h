#pragma once

#include <glm/glm.hpp>

#include "engine/core/Script.h"
#include "engine/tween/Ease.h"

// Makes its object pulse for ever: grows to upScale with easeType, shrinks to downScale with the default
// curve, each half taking `time` seconds of game time.
class ButtonPop : public engine::Script {
 public:
  ButtonPop();

  glm::vec3 upScale{1.1f, 1.1f, 1.1f};
  glm::vec3 downScale{1.0f, 1.0f, 1.0f};
  float time = 0.5f;
  engine::Ease easeType = engine::Ease::OutQuad;
  // Start pulsing on the first frame.
  bool scaleUp = true;

  void Start() override;
  void ScaleUp();
  void ScaleDown();
};
