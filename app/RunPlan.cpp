#include "app/RunPlan.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/OutputPaths.h"
#include "game/content/ContentLoader.h"

namespace {

[[maybe_unused]] bool displayAvailable() {
#ifdef WASHDAY_WEB_PAGE
  return true;  // the page's canvas
#endif
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

RunPlanning usageError(const std::string& line) {
  std::cerr << usageMessage(line);
  return {std::nullopt, 2};
}

// A fresh folder for the demo a start without a display plays, so the bot never plays into the
// player's own save.
std::optional<std::filesystem::path> makeDemoDataDir() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "washday-demo-XXXXXX").string();
  if (ec) pattern = "/tmp/washday-demo-XXXXXX";
  if (!mkdtemp(pattern.data())) return std::nullopt;
  return std::filesystem::path(pattern);
}

// The window, or the headless demo when there is none. Returns an exit code when the run cannot start.
std::optional<int> chooseFrontEnd(RunPlan& plan) {
  AppOptions& o = plan.options;
  if (plan.headless) {
    if (!plan.autoplay && !o.frames) {
      std::cout << "washday: headless, no bot: the game runs in the background until it is stopped (Ctrl+C); "
                   "add --autoplay to let the bot play or --frames N to stop after N frames\n";
    }
    return std::nullopt;
  }
#ifdef WASHDAY_HAVE_DESKTOP
  if (displayAvailable()) return std::nullopt;
  std::cout << "washday: no display found, so the bot plays the headless demo";
#else
  std::cout << "washday: built without the desktop front end, so the bot plays the headless demo";
#endif
  plan.headless = true;
  plan.autoplay = true;
  if (o.dataDirGiven) {
    std::cout << " in " << o.dataDir.string() << "\n";
    return std::nullopt;
  }
  const std::optional<std::filesystem::path> demo = makeDemoDataDir();
  if (!demo) {
    std::cout << "\n";
    std::cerr << "washday: cannot make a temporary data folder for the demo\n";
    return 1;
  }
  o.dataDir = *demo;
  std::cout << " in a fresh data folder, " << o.dataDir.string() << " (your saved game is not touched)\n";
  return std::nullopt;
}

}  // namespace

RunPlanning planRun(const AppOptions& options) {
  RunPlan plan{options, {}, options.headless, options.autoplay};
#ifdef WASHDAY_WEB_PAGE
  // A page that loops without yielding to the browser would hang its tab.
  if (plan.headless) {
    std::cerr << "washday: --headless is not available in the browser (the page always draws)\n";
    return {std::nullopt, 2};
  }
#endif
  if (options.screenshot && plan.headless) {
    return usageError("--screenshot needs the desktop window (it cannot be used with --headless)");
  }
  if (std::optional<std::string> error = refuseOutputsInDataDir(options)) return usageError(*error);
  ContentResult content = loadContentFile(options.contentFile);
  if (!content.ok()) {
    std::cerr << "washday: bad content in " << options.contentFile.string() << ": " << describe(content.error())
              << "\n";
    return {std::nullopt, 2};
  }
  plan.content = std::move(content.value());
  if (std::optional<std::string> error =
          resolveLevelOptions(plan.options, static_cast<int>(plan.content.levels.size()))) {
    return usageError(*error);
  }
  if (std::optional<int> code = chooseFrontEnd(plan)) return {std::nullopt, *code};
  return {std::move(plan), 0};
}
