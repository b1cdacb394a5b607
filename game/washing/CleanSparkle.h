#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Script.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine
class ParentObjectController;

// On a washable object: a short sparkle and chime where a part comes clean, and a larger sparkle with a
// brighter chime when the whole object does. The chime has a channel of its own, so it never cuts off the
// spray or another effect.
class CleanSparkle : public engine::Script {
 public:
  engine::Ref<ParentObjectController> vehicle;
  // A burst moved to each part that comes clean.
  engine::Ref<engine::ParticleSystem> partSparkle;
  // A larger burst over the whole object.
  engine::Ref<engine::ParticleSystem> vehicleSparkle;
  engine::Ref<engine::AudioSource> chime;
  std::shared_ptr<engine::AudioClip> partChime;
  std::shared_ptr<engine::AudioClip> vehicleChime;

  void OnEnable() override;
  void OnDisable() override;

  // Parts that have sparkled so far, and whether the whole object has.
  int partsSparkled() const;
  bool vehicleSparkled() const { return vehicleClean_; }

 private:
  void partCleaned(ParentObjectController& from, std::size_t part);
  void vehicleCleaned(ParentObjectController& from);
  void ring(const std::shared_ptr<engine::AudioClip>& clip);

  std::vector<bool> clean_;
  bool vehicleClean_ = false;
};
