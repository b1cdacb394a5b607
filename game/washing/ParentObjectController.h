#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

namespace engine {
class Image;
class OffscreenIndicator;
}  // namespace engine

// A washable object (car, bike, cycle): every frame folds its parts' progress into TotalProgress, shows it
// on its bar, and once clean (Cleanliness) raises the clean events the gameplay controller and the
// multi-vehicle check act on.
class ParentObjectController : public engine::Script {
 public:
  ParentObjectController();

  // The dirty parts (scene-set), each with a SubObjectController.
  std::vector<engine::Ref<engine::GameObject>> SubObjects;
  // Celebration effect, activated when clean.
  engine::Ref<engine::GameObject> ParticalEffect;
  // The progress bar; its fill follows TotalProgress.
  engine::Ref<engine::Image> SliderImage;
  // Aggregated progress (scene start value, normally 0).
  float TotalProgress = 0.0f;
  // One of several vehicles of a level: completion is decided by the multi-vehicle check.
  bool canWin = false;
  // Off-screen marker pointing at this object; disabled when clean.
  engine::Ref<engine::OffscreenIndicator> target;

  void Update() override;

  // Adds every part's progress to TotalProgress (not cleared first).
  void CalculateSubObjectsProgress();
  // TotalProgress /= N + 1, shown on the bar; once clean, a lone object hides its marker and shows its
  // effect, then Cleanliness::cleanThisFrame is raised (every frame it stays clean).
  void ProgressBar();

 private:
  // Raises partCleaned and vehicleCleaned for what came clean this frame, each once.
  void raiseNewlyClean();

  std::vector<bool> partsWashed_;
  bool cleanRaised_ = false;
};
