#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenIndicator.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/washing/ParentObjectController.h"
#include "game/washing/PlayerFire.h"
#include "game/washing/SubObjectController.h"

namespace wash_rig {

// A dirty part: a 1 m box collider and a renderer with a clean body (slot 0) and a dirt layer (slot 1).
inline SubObjectController& addPart(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                                    std::shared_ptr<engine::Material> dirt = nullptr) {
  engine::GameObject& part = scene.createObject(name, parent);
  part.addComponent<engine::BoxCollider>();
  if (!dirt) dirt = std::make_shared<engine::Material>("dirt", glm::vec4(0.4f, 0.3f, 0.2f, 1.0f), engine::ShaderKind::Transparent);
  part.addComponent<engine::MeshRenderer>(std::vector<std::shared_ptr<engine::Material>>{
      std::make_shared<engine::Material>("paint", glm::vec4(0.9f, 0.1f, 0.1f, 1.0f)), dirt});
  return part.addComponent<SubObjectController>();
}

// A washable object with `parts` dirty parts, a hidden effect and an enabled off-screen marker.
inline ParentObjectController& addVehicle(engine::Scene& scene, const std::string& name, int parts,
                                          bool canWin = false) {
  engine::GameObject& root = scene.createObject(name);
  auto& vehicle = root.addComponent<ParentObjectController>();
  vehicle.canWin = canWin;
  for (int i = 0; i < parts; ++i) vehicle.SubObjects.emplace_back(addPart(scene, name + "Part" + std::to_string(i), &root).gameObject());
  engine::GameObject& effect = scene.createObject(name + "Effect", &root);
  effect.setActive(false);
  vehicle.ParticalEffect = effect;
  auto& marker = root.addComponent<engine::OffscreenIndicator>();
  marker.target = root;
  vehicle.target = marker;
  return vehicle;
}

// A gameplay controller with nothing wired: enough to take level-end reports.
inline GameplayScript_Handler& addController(engine::Scene& scene) {
  return scene.createObject("GameplayController").addComponent<GameplayScript_Handler>();
}

// The spray control with a plain stream object (active when `on`).
inline PlayerFire& addSprayer(engine::Scene& scene, bool on = false) {
  engine::GameObject& player = scene.createObject("Player");
  engine::GameObject& stream = scene.createObject("Stream", &player);
  stream.setTag("MAT");
  stream.setActive(on);
  auto& fire = player.addComponent<PlayerFire>();
  fire.waterparticle = stream;
  return fire;
}

inline float dirtAlpha(SubObjectController& part) { return part.mat ? part.mat->color.a : -100.0f; }

}  // namespace wash_rig
