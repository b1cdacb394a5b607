/*
 * Maps quality tiers to words and back; parsing is case-sensitive, so "Low" gives nullopt.
 */
#include "engine/render/RenderQuality.h"

namespace engine {

const char* qualityName(QualityTier tier) { return tier == QualityTier::Low ? "low" : "high"; }

std::optional<QualityTier> parseQuality(const std::string& text) {
  if (text == "low") return QualityTier::Low;
  if (text == "high") return QualityTier::High;
  return std::nullopt;
}

}  // namespace engine
