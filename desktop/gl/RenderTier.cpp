#include "desktop/gl/RenderTier.h"

namespace desktop {

TierLook lookOf(engine::QualityTier tier) {
  if (tier == engine::QualityTier::High) return TierLook{2048, 9, false, false, 4, MeshDetail::Fine, 1.0f};
  return TierLook{1024, 1, true, true, 0, MeshDetail::Coarse, 0.75f};
}

}  // namespace desktop
