#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

namespace engine {
class Text;
class UiRect;
}  // namespace engine
class SprayView;

// Beside the point where the jet lands, for a moment after each strike: the struck part's name and how
// clean it is ("Hood 63%"). On a HUD object; `label` is a child it shows, moves and hides.
class AimPartLabel : public engine::Script {
 public:
  engine::Ref<SprayView> view;
  engine::Ref<engine::GameObject> label;
  engine::Ref<engine::Text> text;
  // Seconds the label stays after the last strike.
  float showSeconds = 1.2f;

  void LateUpdate() override;

  // "wheelRearRight" reads "Wheel rear right".
  static std::string readable(const std::string& partName);
};
