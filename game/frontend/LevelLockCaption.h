#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Script.h"

namespace engine {
class Text;
}

// On a level tile's lock overlay: the caption says what the overlay offers. The level selection enables
// the overlay's button only on the level a watched video unlocks.
class LevelLockCaption : public engine::Script {
 public:
  static constexpr const char* kLocked = "Locked";
  static constexpr const char* kVideoOffer = "Watch to unlock";

  engine::Ref<engine::Text> caption;

  void LateUpdate() override;
};
