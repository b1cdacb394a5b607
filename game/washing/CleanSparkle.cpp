/*
 * Polls a washable object's parts each frame and answers the first sight of each clean one with a
 * burst and a chime. Latched flags, one per part and one for the whole object, keep each
 * celebration from repeating.
 */
#include "game/washing/CleanSparkle.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ParticleSystem.h"
#include "game/audio/SoundManager.h"
#include "game/washing/ParentObjectController.h"
#include "game/washing/SubObjectController.h"

namespace {

// All parts share one particle system, so an earlier part's burst may still be running.
void burst(engine::ParticleSystem& sparkle) {
  sparkle.stop();
  sparkle.play();
}

}  // namespace

void CleanSparkle::Update() {
  if (!vehicle) return;
  const auto& parts = vehicle->SubObjects;
  // Grows with false and keeps earlier flags. They go by index, so the order of the parts must
  // stay fixed.
  clean_.resize(parts.size(), false);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (clean_[i]) continue;
    const auto* sub = parts[i] ? parts[i]->getComponent<SubObjectController>() : nullptr;
    // SubObjectController caps progress at exactly 1, so this comparison can be met.
    if (!sub || sub->progress < 1.0f) continue;
    clean_[i] = true;
    if (partSparkle) {
      partSparkle->transform().setPosition(parts[i]->transform().position());
      burst(*partSparkle);
    }
    ring(partChime);
  }
  if (!vehicleClean_ && vehicle->TotalProgress > ParentObjectController::kCleanThreshold) {
    vehicleClean_ = true;
    if (vehicleSparkle) burst(*vehicleSparkle);
    ring(vehicleChime);
  }
}

int CleanSparkle::partsSparkled() const { return static_cast<int>(std::count(clean_.begin(), clean_.end(), true)); }

void CleanSparkle::ring(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!chime || !clip || !chime->isActiveAndEnabled()) return;
  // The player's effects mute covers the chime too.
  if (SoundManager::_SoundManager && SoundManager::_SoundManager->sfxSource) {
    // Copied at each ring, so a volume change reaches the next chime.
    chime->setVolume(SoundManager::_SoundManager->sfxSource->volume());
  }
  chime->setClip(clip);
  chime->play();
}
