#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Engine;
}

namespace desktop {

// Wet patches on the ground where the jets' drops come down and below where they struck a vehicle (the
// water runs off), drying over some seconds: a picture of
// wetness over a square of the yard around where the water first landed. Visual only: the renderer's own
// record, rebuilt from the drops it sees.
class GroundWetness {
 public:
  static constexpr int kCells = 160;
  static constexpr float kCellMetres = 0.25f;
  // Seconds a soaked patch takes to dry.
  static constexpr float kDrySeconds = 7.0f;

  GroundWetness() = default;
  ~GroundWetness();
  GroundWetness(const GroundWetness&) = delete;
  GroundWetness& operator=(const GroundWetness&) = delete;

  // Dries by dt seconds, wets where drops of water jets crossed the ground since the last frame, and
  // brings the texture up to date (needs a current GL context).
  void update(engine::Engine& engine, float dt);
  // The wetness texture (R8) and the square it covers: x and z of its corner, its side in metres.
  unsigned texture() const { return texture_; }
  glm::vec3 area() const { return {origin_.x, origin_.y, kCells * kCellMetres}; }

 private:
  void wet(glm::vec2 at);

  std::vector<float> wetness_;
  std::vector<unsigned char> bytes_;
  glm::vec2 origin_{0.0f};
  bool placed_ = false;
  bool anyWet_ = false;
  uint64_t lastSplash_ = 0;
  unsigned texture_ = 0;
};

}  // namespace desktop
