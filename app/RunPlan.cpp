#include "app/RunPlan.h"

#include <cstdlib>
#include <iostream>

namespace {

[[maybe_unused]] bool displayAvailable() {
#ifdef WASHDAY_WEB_PAGE
  return true;  // the page's canvas
#endif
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
#ifdef WASHDAY_WEB_PAGE
  // A page that loops without yielding to the browser would hang its tab.
  if (plan.headless) {
    std::cerr << "washday: --headless is not available in the browser (the page always draws)\n";
    return std::nullopt;
  }
#endif
  if (options.screenshot && plan.headless) {
    std::cerr << "washday: --screenshot needs the desktop window (it cannot be used with --headless)\n";
    return std::nullopt;
  }
  return plan;
}
