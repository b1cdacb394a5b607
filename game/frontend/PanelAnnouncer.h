#pragma once

#include "engine/core/Script.h"

// Records {"event":"panel","name":<object name>} in the run's transcript whenever its panel opens.
class PanelAnnouncer : public engine::Script {
 public:
  void OnEnable() override;
};
