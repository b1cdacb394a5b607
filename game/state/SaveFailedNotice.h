#pragma once

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

namespace engine {
class Text;
}

// Tells the player while their progress cannot be saved ("Progress can't be saved: the disk is full"):
// its panel shows while commits of the store fail with changes waiting, and goes once one succeeds. Lives
// for the whole run; a later copy destroys its own object.
class SaveFailedNotice : public engine::Script {
 public:
  static engine::Ref<SaveFailedNotice> instance;

  // Scene-set: the panel (named "SaveFailedNotice") and its line.
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> message;

  void Awake() override;
  void LateUpdate() override;
};
