#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

namespace engine {
class Material;
}

// One dirty part of a washable object. Water contacts accumulate up to 5 s of spraying; progress is that
// time over 5 and fades the part's dirt layer (material slot 1).
class SubObjectController : public engine::Script {
 public:
  // Seconds of water needed to clean a part.
  static constexpr float kCleanSeconds = 5.0f;

  SubObjectController();

  // The part's own copy of its renderer's material slot 1: the dirt layer. Set on the first frame.
  std::shared_ptr<engine::Material> mat;
  // Cleanliness in [0, 1]; read by the washable object.
  float progress = 0.0f;

  void Start() override;
  // Water (tag "MAT") shows the time accumulated so far, then advances the timer; other contacts are ignored.
  void OnParticleCollision(engine::GameObject& other) override;

  // progress = timer / 5, dirt alpha = 1 - progress, then progress capped at 1.
  void ChangeProgress();
  // Adds this frame's time to the timer on a water contact, while the timer is below 5.
  void TimerManager(bool Collided);
  // Dirt alpha = 1 - val, colour kept.
  void ChangeAlphaColor(float val);

  // Seconds of water so far (for tests and tools; the game reads progress).
  float sprayedSeconds() const { return timer; }

 private:
  void takeMaterial();

  bool Collided = false;
  float timer = 0.0f;
  bool materialTaken_ = false;
};
