// A yard of parked vehicles and a water jet spraying the middle one, for the particle benchmarks.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"

namespace bench_yard {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kPartsPerVehicle = 10;
constexpr float kVehicleSpacing = 8.0f;

// A car of ten parts around `at`: body, cabin, bonnet, boot, two doors and four wheels.
inline void addVehicle(engine::Scene& scene, glm::vec3 at, float yawDegrees, int index) {
  engine::GameObject& root = scene.createObject("Vehicle" + std::to_string(index));
  root.transform().setPosition(at);
  root.transform().setLocalYaw(yawDegrees);
  struct Box {
    glm::vec3 center, size;
  };
  const Box boxes[] = {{{0, 0.7f, 0}, {1.8f, 0.6f, 4.2f}},         {{0, 1.3f, -0.2f}, {1.6f, 0.6f, 2.0f}},
                       {{0, 1.05f, 1.5f}, {1.7f, 0.1f, 1.1f}},     {{0, 1.05f, -1.7f}, {1.7f, 0.1f, 0.8f}},
                       {{0.92f, 0.8f, 0.1f}, {0.06f, 0.7f, 1.2f}}, {{-0.92f, 0.8f, 0.1f}, {0.06f, 0.7f, 1.2f}}};
  int part = 0;
  for (const Box& b : boxes) {
    engine::GameObject& o = scene.createObject("Part" + std::to_string(part++), &root);
    o.transform().setLocalPosition(b.center);
    o.addComponent<engine::BoxCollider>(glm::vec3(0), b.size);
  }
  for (float x : {-0.85f, 0.85f}) {
    for (float z : {-1.3f, 1.3f}) {
      engine::GameObject& o = scene.createObject("Wheel" + std::to_string(part++), &root);
      o.transform().setLocalPosition({x, 0.35f, z});
      o.addComponent<engine::SphereCollider>(glm::vec3(0), 0.35f);
    }
  }
}

// Vehicles in rows across the yard; the jet stands 4 m from the middle one and sprays at its side.
inline void buildYard(engine::Scene& scene, int colliders, int particles) {
  const int vehicles = colliders / kPartsPerVehicle;
  const int perRow = vehicles < 5 ? vehicles : 5;
  const int rows = (vehicles + perRow - 1) / perRow;
  const int target = (rows / 2) * perRow + perRow / 2;
  glm::vec3 targetAt(0.0f);
  for (int v = 0; v < vehicles; ++v) {
    const glm::vec3 at(static_cast<float>(v % perRow) * kVehicleSpacing, 0.0f,
                       static_cast<float>(v / perRow) * kVehicleSpacing);
    addVehicle(scene, at, (v % 3) * 7.0f, v);
    if (v == target) targetAt = at;
  }
  engine::GameObject& jet = scene.createObject("WaterStream");
  jet.setTag("MAT");
  jet.transform().setPosition(targetAt + glm::vec3(-4.0f, 1.2f, 0.3f));
  // Aimed above the door line: the jet drops about 0.4 m on its way and strikes the body's side.
  jet.transform().lookAt(targetAt + glm::vec3(0, 1.25f, 0));
  engine::ParticleSettings water;
  water.startSpeed = 12.0f;
  water.spread = 6.0f;
  water.lifetime = 1.0f;
  water.maxParticles = particles;
  // Enough to refill the budget every frame, so the step always sees the full count.
  water.emissionRate = static_cast<float>(particles) * 6.0f;
  jet.addComponent<engine::ParticleSystem>(water);
}

// An engine with physics, the yard loaded and two seconds of spraying behind it (the steady stream).
struct Yard {
  engine::Log log;
  std::unique_ptr<engine::Engine> engine;
  engine::PhysicsSystem* physics = nullptr;
  engine::ParticleSystem* jet = nullptr;

  Yard(int particles, int colliders, engine::Broadphase mode) {
    log.setConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>(
        engine::Engine::Config{}, std::make_unique<engine::Prefs>(std::make_unique<engine::MemoryPrefsBackend>()),
        engine::Services::simulated(1), log);
    physics = &engine::installPhysics(*engine);
    physics->setBroadphase(mode);
    engine->scenes().openNow("Yard", [&](engine::Scene& s) {
      buildYard(s, colliders, particles);
      jet = s.find("WaterStream")->getComponent<engine::ParticleSystem>();
    });
    for (int i = 0; i < 120; ++i) engine->step();
  }
};

}  // namespace bench_yard
