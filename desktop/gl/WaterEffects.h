#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class DirtStamper;
class ParticleSystem;
}  // namespace engine

namespace desktop {

// How the jet looks beyond its particles: a continuous stream through them, brighter at the nozzle,
// stretched drops along it, splashes and mist where it strikes and a few drips running down. Visual only:
// the washing particles are not touched. Rebuilt every frame as camera-facing triangles.
class WaterEffects {
 public:
  struct Vertex {
    glm::vec3 position;
    // x across the shape (-1..1), y along it (-1..1, round puffs only), z the kind (0 streak, 1 puff),
    // w the opacity.
    glm::vec4 shape;
    // 0 plain water, 1 white foam.
    float bright;
  };

  // Moves splashes, mist and drips on by dt seconds and adds those of the stamper's splashes not seen yet.
  void update(const engine::DirtStamper* stamper, double now, float dt);
  // Starts this frame's triangles, seen from `eye`.
  void begin(glm::vec3 eye);
  // The stream of one water jet.
  void addStream(const engine::ParticleSystem& jet);
  // The live splashes, mist and drips.
  void addEffects();
  const std::vector<Vertex>& vertices() const { return vertices_; }

 private:
  struct Bit {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float life;
    // 0 drop, 1 mist puff, 2 drip
    int kind;
    float size;
  };

  void spawnSplash(glm::vec3 point, glm::vec3 normal);
  void streak(glm::vec3 tail, glm::vec3 head, float width, float alpha, float bright);
  void puff(glm::vec3 centre, float radius, float alpha);

  glm::vec3 eye_{0.0f};
  std::vector<Vertex> vertices_;
  std::vector<Bit> bits_;
  uint64_t lastSplash_ = 0;
  std::minstd_rand random_{7};
};

}  // namespace desktop
