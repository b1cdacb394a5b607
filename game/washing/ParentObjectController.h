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
// on its bar, and once past 0.922 reports the level complete (or leaves it to the multi-vehicle check).
class ParentObjectController : public engine::Script {
 public:
  // Above this the object counts as clean (strictly greater).
  static constexpr float kCleanThreshold = 0.922f;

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
  // TotalProgress /= N + 1, shown on the bar; past 0.922 completes (or asks the multi-vehicle check).
  void ProgressBar();
};
