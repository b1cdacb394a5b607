#include "game/scenes/VehicleBuilder.h"

#include <algorithm>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenIndicator.h"
#include "game/content/VehicleDef.h"
#include "game/scenes/JetHitReporter.h"
#include "game/scenes/SprayView.h"
#include "game/scenes/VehicleLooks.h"
#include "game/washing/ParentObjectController.h"
#include "game/washing/SubObjectController.h"

namespace {

// A ball for round parts; a box around everything else (cylinders and wheels fit their boxes closely
// enough for water to land where the player aims).
void addCollider(engine::GameObject& object, const PartDef& part) {
  const float largest = std::max({part.size.x, part.size.y, part.size.z});
  const float smallest = std::min({part.size.x, part.size.y, part.size.z});
  if (part.shape == PartShape::Sphere && smallest >= 0.8f * largest) {
    object.addComponent<engine::SphereCollider>(glm::vec3(0.0f), largest * 0.5f);
  } else {
    object.addComponent<engine::BoxCollider>(glm::vec3(0.0f), part.size);
  }
}

// Height of the vehicle's top above its ground point.
float topOf(const VehicleDef& type) {
  float top = 0.0f;
  for (const PartDef& part : type.parts) top = std::max(top, part.offset.y + part.size.y * 0.5f);
  return top;
}

engine::GameObject& buildCelebration(engine::Scene& scene, engine::GameObject& root, float height) {
  engine::GameObject& effect = scene.createObject("CelebrationEffect", &root);
  effect.transform().setLocalPosition({0.0f, height, 0.0f});
  // Confetti bursts upwards and rains back down around the vehicle.
  effect.transform().setLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  engine::ParticleSettings confetti;
  confetti.emissionRate = 90.0f;
  confetti.startSpeed = 5.0f;
  confetti.spread = 55.0f;
  confetti.gravity = {0.0f, -4.0f, 0.0f};
  confetti.lifetime = 1.8f;
  confetti.maxParticles = 300;
  confetti.looping = true;
  confetti.duration = 2.0f;
  confetti.sendCollisionMessages = false;
  effect.addComponent<engine::ParticleSystem>(confetti);
  effect.addComponent<engine::MeshRenderer>(std::vector<std::shared_ptr<engine::Material>>{
      std::make_shared<engine::Material>("Confetti", glm::vec4(1.0f, 0.55f, 0.85f, 1.0f),
                                         engine::ShaderKind::Particle)});
  effect.setActive(false);
  return effect;
}

}  // namespace

ParentObjectController& buildVehicle(engine::Scene& scene, const VehicleDef& type, const VehiclePlacement& placement) {
  engine::GameObject& root = scene.createObject(placement.name, placement.parent);
  root.transform().setLocalPosition(placement.position);
  root.transform().setLocalYaw(placement.yawDegrees);

  auto& vehicle = root.addComponent<ParentObjectController>();
  vehicle.canWin = placement.canWin;
  vehicle.SliderImage = placement.progressBar;

  for (const PartDef& part : type.parts) {
    engine::GameObject& object = scene.createObject(part.name, &root);
    object.transform().setLocalPosition(part.offset);
    object.transform().setLocalRotation(glm::quat(glm::radians(part.rotation)));
    addCollider(object, part);
    if (placement.sprayView) {
      auto& reporter = object.addComponent<JetHitReporter>();
      reporter.view = placement.sprayView;
      reporter.vehicle = root;
    }
    object.addComponent<engine::MeshFilter>(partBodyMesh(part));
    addPartTrim(scene, object, part);

    std::vector<std::shared_ptr<engine::Material>> slots{
        std::make_shared<engine::Material>(part.name + " paint", part.cleanColour, engine::ShaderKind::Opaque)};
    if (part.washable) {
      const glm::vec4 dirt = placement.dirtColour.value_or(part.dirtColour);
      slots.push_back(std::make_shared<engine::Material>(part.name + " dirt", dirt, engine::ShaderKind::Transparent));
    }
    object.addComponent<engine::MeshRenderer>(std::move(slots));

    if (part.washable) {
      object.addComponent<SubObjectController>();
      vehicle.SubObjects.emplace_back(object);
    }
  }

  vehicle.ParticalEffect = buildCelebration(scene, root, topOf(type) + 0.3f);
  auto& indicator = root.addComponent<engine::OffscreenIndicator>();
  indicator.target = root;
  vehicle.target = indicator;
  return vehicle;
}

WaterStreamSettings WaterStreamSettings::forRange(float rangeMetres, float spreadDegrees) {
  WaterStreamSettings settings;
  settings.spreadDegrees = spreadDegrees;
  settings.speed = std::max(rangeMetres, 0.5f) / settings.lifetime;
  return settings;
}

engine::GameObject& buildWaterStream(engine::Scene& scene, engine::GameObject& gun, const WaterStreamSettings& settings) {
  engine::GameObject& stream = scene.createObject("WaterStream", &gun);
  stream.setTag("MAT");
  stream.transform().setLocalPosition(settings.nozzle);
  engine::ParticleSettings water;
  water.emissionRate = settings.emissionRate;
  water.startSpeed = settings.speed;
  water.spread = settings.spreadDegrees;
  water.gravity = {0.0f, -settings.gravity, 0.0f};
  water.lifetime = settings.lifetime;
  water.maxParticles = std::max(64, static_cast<int>(settings.emissionRate * settings.lifetime * 1.5f));
  water.looping = true;
  water.playOnAwake = true;
  water.sendCollisionMessages = true;
  stream.addComponent<engine::ParticleSystem>(water);
  stream.addComponent<engine::MeshRenderer>(std::vector<std::shared_ptr<engine::Material>>{
      std::make_shared<engine::Material>("Water", glm::vec4(0.55f, 0.8f, 1.0f, 0.8f), engine::ShaderKind::Particle)});
  stream.setActive(false);
  return stream;
}
