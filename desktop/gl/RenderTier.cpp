#include "desktop/gl/RenderTier.h"

#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace desktop {

namespace {
// The low tier's view against its usual size with few cores (0.6 of the window each way instead of 0.75):
// about a third fewer pixels to shade, for a slightly softer picture under a UI that stays sharp.
constexpr float kFewCoresScale = 0.8f;
constexpr int kFewCores = 2;
}  // namespace

TierLook lookOf(engine::QualityTier tier) {
  if (tier == engine::QualityTier::High) return TierLook{2048, 9, false, false, 4, MeshDetail::Fine, 1.0f};
  return TierLook{1024, 1, true, true, 0, MeshDetail::Coarse, 0.75f};
}

TierLook lookOn(engine::QualityTier tier, bool softwareRenderer, int usableCores) {
  TierLook look = lookOf(tier);
  // A multisampled view is drawn at the window's size whatever the scale.
  if (softwareRenderer && usableCores > 0 && usableCores <= kFewCores && look.samples == 0) {
    look.viewScale *= kFewCoresScale;
  }
  return look;
}

int usableCores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace desktop
