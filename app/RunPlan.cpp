#include "app/RunPlan.h"

#include <cstdlib>
#include <iostream>

namespace {

[[maybe_unused]] bool displayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

std::optional<RunPlan> planRun(const AppOptions& options) {
  RunPlan plan{options, options.headless, options.autoplay};
  if (!plan.headless) {
#ifdef WASHDAY_HAVE_DESKTOP
    if (!displayAvailable()) {
      std::cout << "washday: no display found; running the headless autoplay instead\n";
      plan.headless = true;
      plan.autoplay = true;
    }
#else
    std::cout << "washday: built without the desktop front end; running the headless autoplay instead\n";
    plan.headless = true;
    plan.autoplay = true;
#endif
  }
  if (options.screenshot && plan.headless) {
    std::cerr << "washday: --screenshot needs the desktop window (it cannot be used with --headless)\n";
    return std::nullopt;
  }
  return plan;
}
