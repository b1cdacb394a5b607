#pragma once

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

// Ends a cut scene when the cut-scene camera (tagged "cam") enters this trigger: the rig goes off and the
// HUD comes back.
class CtsceneCollider : public engine::Script {
 public:
  CtsceneCollider() = default;

  // Scene-set: the cut-scene rig to switch off.
  engine::Ref<engine::GameObject> Cutscene;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
