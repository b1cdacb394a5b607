#include "app/RunPlan.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>

#include "app/OutputPaths.h"
#include "game/content/ContentLoader.h"

#if defined(WASHDAY_HAVE_DESKTOP) && !defined(WASHDAY_WEB_PAGE)
#include <SDL.h>
#endif

namespace {

#if defined(WASHDAY_HAVE_DESKTOP) && !defined(WASHDAY_WEB_PAGE)
// Why no window can be opened, or nullopt when one can. Asks SDL to open the display rather than
// reading DISPLAY: a DISPLAY left over from an SSH session that ended names a server that is gone.
std::optional<std::string> displayProblem() {
  // Without a Wayland session SDL would fall back to asking Wayland after X, which only adds a
  // confusing line of its own on stderr.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!std::getenv("SDL_VIDEODRIVER") && !(wayland && *wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const char* x = std::getenv("DISPLAY");
    if (wayland && *wayland) return std::string(SDL_GetError());
    if (!x || !*x) return std::string("DISPLAY is not set");
    return "nothing answers at DISPLAY=" + std::string(x);
  }
  // Left open for the window: opening the display again costs as much as the first time.
  return std::nullopt;
}
#endif

RunPlanning usageError(const std::string& line) {
  std::cerr << usageMessage(line);
  return {std::nullopt, 2};
}

// An output file goes into a folder that is already there: a mistyped path is refused, not created.
std::optional<std::string> missingFolderOf(const char* flag, const std::optional<std::filesystem::path>& file) {
  if (!file) return std::nullopt;
  const std::filesystem::path folder = file->parent_path();
  std::error_code ec;
  if (folder.empty() || std::filesystem::is_directory(folder, ec)) return std::nullopt;
  return std::string(flag) + ": " + file->string() + " is in a folder that does not exist (" + folder.string() + ")";
}

#ifndef WASHDAY_WEB_PAGE
// The demo folder and the line saying where the run plays. Returns an exit code when there is none.
std::optional<int> useDemoFolder(RunPlan& plan, const std::string& why) {
  plan.demo = DemoFolder::create(plan.options.keepDemo);
  if (!plan.demo) {
    std::cerr << "washday: the demo's data folder: cannot be made in the temporary folder (set TMPDIR, or pass "
                 "--data-dir)\n";
    return 1;
  }
  plan.options.dataDir = plan.demo->path();
  std::cout << "washday: " << why << " in a fresh data folder, " << plan.options.dataDir.string()
            << (plan.demo->kept() ? ", kept after the run" : ", removed at exit (--keep-demo keeps it)")
            << "; your saved game is not touched\n";
  return std::nullopt;
}
#endif

// The window, or the headless demo when there is none; and where a run the player does not play keeps
// its data. Returns an exit code when the run cannot start.
std::optional<int> chooseFrontEnd(RunPlan& plan) {
  AppOptions& o = plan.options;
  if (plan.headless && !plan.autoplay && !o.frames) {
    std::cout << "washday: headless, no bot: the game runs in the background until it is stopped (Ctrl+C); "
                 "add --autoplay to let the bot play or --frames N to stop after N frames\n";
  }
#ifdef WASHDAY_WEB_PAGE
  // The page keeps its own storage, also with the bot: its tests earn coins that way.
  return std::nullopt;
#else
  // What the run does, said on its first line when the player is not the one playing.
  std::string why;
  bool fallback = false;
  if (plan.headless) {
    why = plan.autoplay ? "the bot plays headless" : "this headless run plays";
  } else {
#ifdef WASHDAY_HAVE_DESKTOP
    if (const std::optional<std::string> problem = displayProblem()) {
      why = "no display could be opened (" + *problem + "), so the bot plays the headless demo";
      fallback = true;
    }
#else
    why = "built without the desktop front end, so the bot plays the headless demo";
    fallback = true;
#endif
    if (fallback) {
      plan.headless = true;
      plan.autoplay = true;
    } else if (!plan.autoplay) {
      return std::nullopt;  // the player plays in the window, on their own save
    } else {
      why = "the bot plays in the window";
    }
  }
  if (o.dataDirGiven) {
    if (fallback) std::cout << "washday: " << why << " in " << o.dataDir.string() << "\n";
    return std::nullopt;
  }
  return useDemoFolder(plan, why);
#endif
}

}  // namespace

RunPlanning planRun(const AppOptions& options) {
  RunPlan plan{options, {}, options.headless, options.autoplay, std::nullopt};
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
  for (const auto& [flag, file] : {std::pair{"--transcript", options.transcriptFile},
                                   std::pair{"--screenshot", options.screenshot}}) {
    if (std::optional<std::string> error = missingFolderOf(flag, file)) return usageError(*error);
  }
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
