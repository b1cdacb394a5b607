#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
class Image;
}

struct VehicleDef;
class ParentObjectController;
class SprayView;

// Where and how one vehicle of a level is placed.
struct VehiclePlacement {
  // Name of the vehicle's root object, e.g. "Car".
  std::string name = "Vehicle";
  glm::vec3 position{0.0f};
  // Turn about y, degrees.
  float yawDegrees = 0.0f;
  // One of the car, bike and cycle of a multi-vehicle level.
  bool canWin = false;
  // The HUD progress bar of this vehicle (made by the gameplay scene builder).
  engine::Ref<engine::Image> progressBar;
  // The level object the vehicle belongs to; nullptr makes it a root.
  engine::GameObject* parent = nullptr;
  // Index of the level, named by the parts' dirt reports.
  int level = 0;
  // Replaces the dirt colour of every washable part.
  std::optional<glm::vec4> dirtColour;
  // Told when the jet hits one of the vehicle's parts (the camera frames that vehicle); may be null.
  engine::Ref<SprayView> sprayView;
};

// Builds a washable vehicle from its content type: a root with ParentObjectController, one child per part
// with a collider and a two-slot renderer (clean body, dirt layer), SubObjectController and a dirt mask over
// the collider's box on washable parts,
// a hidden celebration effect and an off-screen indicator. Returns the root's controller.
ParentObjectController& buildVehicle(engine::Scene& scene, const VehicleDef& type, const VehiclePlacement& placement);

// Settings of the player's water stream. Defaults reach about 6 m.
struct WaterStreamSettings {
  // Particles per second.
  float emissionRate = 240.0f;
  // Start speed, m/s.
  float speed = 10.0f;
  // Cone half-angle, degrees.
  float spreadDegrees = 4.0f;
  // Downward acceleration, m/s^2.
  float gravity = 3.0f;
  // Seconds a particle lives.
  float lifetime = 0.6f;
  // Radius of the clean spot each drop stamps into a dirt mask, metres.
  float brushRadius = 0.25f;
  // Offset of the nozzle from the gun's origin, in the gun's frame.
  glm::vec3 nozzle{0.0f, 0.0f, 0.4f};

  // A stream that reaches rangeMetres (a store item's jet range) within its lifetime.
  static WaterStreamSettings forRange(float rangeMetres, float spreadDegrees);
};

// Makes the water stream under the gun: a particle system object tagged "MAT", inactive, aimed along the
// gun's forward axis.
engine::GameObject& buildWaterStream(engine::Scene& scene, engine::GameObject& gun,
                                     const WaterStreamSettings& settings = {});
