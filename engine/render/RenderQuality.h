#pragma once

#include <optional>
#include <string>

#include "engine/core/System.h"

namespace engine {

// How much a frame may cost: Low keeps the look with cheaper means (a CPU rasteriser), High spends
// what a GPU has.
enum class QualityTier { Low, High };

const char* qualityName(QualityTier tier);
// "low" or "high"; nullopt for anything else.
std::optional<QualityTier> parseQuality(const std::string& text);

// The render tier of this run, set by the front end that draws and changed by the player in the settings.
// Present only while something draws; the renderer reads it every frame.
class RenderQuality : public System {
 public:
  explicit RenderQuality(QualityTier tier) : tier_(tier) {}

  QualityTier tier() const { return tier_; }
  // The player's own choice, which is remembered across runs (the start-up choice is not).
  void choose(QualityTier tier) {
    tier_ = tier;
    chosen_ = true;
  }
  bool chosenByPlayer() const { return chosen_; }
  void run(FramePhase, Engine&) override {}

 private:
  QualityTier tier_;
  bool chosen_ = false;
};

}  // namespace engine
