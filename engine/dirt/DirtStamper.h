#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/System.h"
#include "engine/physics/ParticleHit.h"

namespace engine {

class DirtMask;

// Turns the particle hits of each physics step into brush stamps: a system with a DirtBrush stamps every
// particle that died on an object with a DirtMask. It also keeps the latest hits of brushed systems, with
// the struck surface's normal, for front ends that draw splashes.
class DirtStamper : public System, public ParticleHitSink {
 public:
  struct Splash {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    double time = 0.0;
    // Counts every splash ever kept; a reader remembers the last one it has seen.
    uint64_t sequence = 0;
  };
  // Splashes kept, newest last.
  static constexpr std::size_t kKeptSplashes = 128;

  void run(FramePhase, Engine&) override {}
  void particleHits(const ParticleSystem& source, std::span<const ParticleHit> hits, const CollisionWorld& world,
                    double now) override;

  const std::vector<Splash>& splashes() const { return splashes_; }

 private:
  // Hits grouped by collider entry (a counting sort: entries are few, hits many).
  std::vector<uint32_t> firstOfEntry_;
  std::vector<glm::vec3> grouped_;
  std::vector<uint32_t> groupEntry_;
  std::vector<glm::vec3> local_;
  std::vector<Splash> splashes_;
  uint64_t nextSequence_ = 1;
};

// Adds the stamper to the engine and hooks it to the physics step (once: a second call returns it).
DirtStamper& installDirtStamping(Engine& engine);

}  // namespace engine
