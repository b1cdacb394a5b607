#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The settings' graphics button: switches the render tier between low and high and names the current
// one on its label. Where nothing draws (headless) there is no tier, and the button stays off.
class QualityToggle : public engine::Script {
 public:
  QualityToggle();

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> label;

  void OnEnable() override;
  void Update() override;
  void toggleQuality();

 private:
  void show();
};
