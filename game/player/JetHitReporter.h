#pragma once

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

class SprayView;

// On a vehicle part: tells the spray view when the player's water (tag "MAT") strikes it.
class JetHitReporter : public engine::Script {
 public:
  engine::Ref<SprayView> view;
  // The vehicle's root object.
  engine::Ref<engine::GameObject> vehicle;

  void OnParticleCollision(engine::GameObject& source) override;
};
