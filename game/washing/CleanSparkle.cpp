/*
 * Plays the sparkle and chime when the washable object in vehicle, or one of its parts, comes
 * clean. While enabled it listens to the program-wide Cleanliness events, which carry the news of
 * other washable objects too, so each handler first drops what is not from its own. The flags for
 * what has sparkled outlast a disable, so nothing is celebrated twice.
 */
#include "game/washing/CleanSparkle.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ParticleSystem.h"
#include "game/audio/SoundManager.h"
#include "game/washing/ParentObjectController.h"
#include "game/washing/Cleanliness.h"

namespace {

void burst(engine::ParticleSystem& sparkle) {
  sparkle.stop();
  sparkle.play();
}

}  // namespace

void CleanSparkle::OnEnable() {
  // The names given here must match those in OnDisable: the handlers capture this and must not
  // stay subscribed past its life.
  Cleanliness::partCleaned.subscribe(this, "partCleaned",
                                     [this](ParentObjectController& v, std::size_t part) { partCleaned(v, part); });
  Cleanliness::vehicleCleaned.subscribe(this, "vehicleCleaned", [this](ParentObjectController& v) { vehicleCleaned(v); });
}

void CleanSparkle::OnDisable() {
  Cleanliness::partCleaned.unsubscribe(this, "partCleaned");
  Cleanliness::vehicleCleaned.unsubscribe(this, "vehicleCleaned");
}

void CleanSparkle::partCleaned(ParentObjectController& from, std::size_t part) {
  if (&from != vehicle.get() || part >= from.SubObjects.size()) return;
  // Grows with the part list and keeps the flags already set.
  clean_.resize(from.SubObjects.size(), false);
  if (clean_[part]) return;
  clean_[part] = true;
  // A part whose object is gone, or a missing sparkle, still counts and chimes.
  if (partSparkle && from.SubObjects[part]) {
    partSparkle->transform().setPosition(from.SubObjects[part]->transform().position());
    burst(*partSparkle);
  }
  ring(partChime);
}

void CleanSparkle::vehicleCleaned(ParentObjectController& from) {
  if (&from != vehicle.get() || vehicleClean_) return;
  vehicleClean_ = true;
  if (vehicleSparkle) burst(*vehicleSparkle);
  ring(vehicleChime);
}

int CleanSparkle::partsSparkled() const { return static_cast<int>(std::count(clean_.begin(), clean_.end(), true)); }

void CleanSparkle::ring(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!chime || !clip || !chime->isActiveAndEnabled()) return;
  // The player's effects mute covers the chime too.
  if (SoundManager::_SoundManager && SoundManager::_SoundManager->sfxSource) {
    chime->setVolume(SoundManager::_SoundManager->sfxSource->volume());
  }
  chime->setClip(clip);
  chime->play();
}
