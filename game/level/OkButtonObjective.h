#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"

namespace engine {
class Text;
}

// The objective panel shown when a level starts: its text per level, and the OK button that hands the
// controls back and, from the level with index 3 on, shows the timer and releases the countdown.
class OkButtonObjective : public engine::Script {
 public:
  OkButtonObjective();

  // Scene-set.
  engine::Ref<engine::GameObject> Objective;
  engine::Ref<engine::Text> ObjectiveText;
  // Objective text per level index; needs an entry for every level.
  std::vector<std::string> ObjectiveTexts;
  engine::Ref<engine::GameObject> Timer;

  void Start() override;

  // OK: timer from level index 3 on, HUD buttons and joystick back, the panel hidden.
  void OkButtonClick();

 private:
  engine::Routine fillPanel();
};
