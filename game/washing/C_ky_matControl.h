#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Script.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

// Ramps one float property of its object's material while the particle system on the same object plays,
// and snaps it back to its starting value when the system stops, restarts or loops.
class C_ky_matControl : public engine::Script {
 public:
  // This object's own copy of its renderer's material.
  std::shared_ptr<engine::Material> thisMat;
  // Ramp speed in property units per second. Usually 1.
  float prpValueDynSpd = 1.0f;
  // The ramp goes on while the value is at or below this. Usually 1.
  float prpValueMax = 1.0f;
  // The material's float property to ramp.
  std::string prpName;

  void Awake() override;
  void Start() override;
  void Update() override;

  float currentValue() const { return prpValue; }

 private:
  void write();

  float prpValue = 0.0f;
  float prpValueBck = 0.0f;
  engine::Ref<engine::ParticleSystem> thisPS;
  float particleTimeBck = 0.0f;
  bool resetFlg = false;
};
