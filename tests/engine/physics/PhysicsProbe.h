#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/physics/Collider.h"

// A script that writes down every physics hook it receives, with the frame it came in.
class PhysicsProbe : public engine::Script {
 public:
  struct Report {
    uint64_t frame;
    // The particle system's object, or the other collider's object.
    std::string from;
    std::string fromTag;
  };

  std::vector<Report> contacts;
  std::vector<Report> triggers;

  void OnParticleCollision(engine::GameObject& other) override {
    contacts.push_back({engine().frameCount(), other.name(), other.tag()});
  }
  void OnTriggerEnter(engine::Collider& other) override {
    triggers.push_back({engine().frameCount(), other.gameObject().name(), other.gameObject().tag()});
  }

  // Contact reports received in this frame.
  std::vector<std::string> contactsIn(uint64_t frame) const {
    std::vector<std::string> out;
    for (const Report& r : contacts) {
      if (r.frame == frame) out.push_back(r.from);
    }
    return out;
  }
};
