#include "app/Run.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "app/AppIdentity.h"
#include "app/ConsoleTranscript.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "engine/services/Services.h"
#include "engine/setup/StandardSystems.h"
#include "game/ads/StatsScript.h"
#include "game/bots/Autoplay.h"
#include "game/content/ContentLoader.h"
#include "game/scenes/GameScenes.h"
#include "game/state/PrefKeys.h"

#ifdef WASHDAY_HAVE_DESKTOP
#include "desktop/DesktopApp.h"
#endif


namespace {

std::atomic<bool> gStopSignal{false};

void onSignal(int) { gStopSignal = true; }

void installSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

[[maybe_unused]] bool displayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

std::unique_ptr<engine::Prefs> openPrefs(const AppOptions& o, engine::Log& log, int& exitCode) {
  engine::PrefsOpenResult opened = engine::openSqlitePrefs(o.dataDir);
  // Each line once on the console; the log file keeps its copy.
  for (const auto& notice : opened.notices) {
    log.quiet(engine::LogLevel::Warn, notice);
    std::cerr << "washday: " << notice << "\n";
  }
  if (!opened.error.empty()) {
    std::cerr << "washday: " << opened.error << "\n";
    log.quiet(engine::LogLevel::Error, opened.error);
    exitCode = 1;
    return nullptr;
  }
  return std::make_unique<engine::Prefs>(std::move(opened.backend));
}

engine::Services makeServices(const AppOptions& o, bool headless) {
  engine::Services services = engine::Services::simulated(o.seed);
  const auto offset = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(o.clockOffsetSeconds));
  // Headless runs keep a simulated wall clock that starts at the real date (plus the offset) and moves
  // with simulated time, so cooldowns elapse during a run exactly as they would in real time.
  services.wallClock = std::make_unique<engine::SimulatedWallClock>(std::chrono::system_clock::now() + offset);
  auto platform = std::make_unique<engine::SimulatedPlatformInfo>();
  platform->setAppIdentifier(app_identity::kStoreIdentifier);
  services.platform = std::move(platform);
  (void)headless;
  return services;
}

// What the run is for, from the options: the level or whole game, the frame cap.
struct RunPlan {
  bool headless;
  bool autoplay;
};

int usageError(const std::string& line) {
  std::cerr << "washday: " << line << "\n" << usageHint() << "\n";
  return 2;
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
std::optional<int> chooseFrontEnd(AppOptions& o, RunPlan& plan) {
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

void printSummary(const ConsoleTranscript& console, double simulatedSeconds, double wallSeconds) {
  std::string coins = console.lastCoins() ? std::to_string(*console.lastCoins()) : "?";
  std::printf("done: %d level%s complete, %d failed, %s coins; simulated %.1f s in %.2f s of wall time\n",
              console.levelsComplete(), console.levelsComplete() == 1 ? "" : "s", console.levelsFailed(),
              coins.c_str(), simulatedSeconds, wallSeconds);
  std::printf("ratio simulated/real time: %.0f\n", simulatedSeconds / wallSeconds);
}

}  // namespace

int runApp(int argc, char** argv) {
  ParsedOptions parsed = parseOptions(argc, argv);
  if (parsed.exitCode) {
    std::fputs(parsed.message.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
    return *parsed.exitCode;
  }
  AppOptions o = parsed.options;

  RunPlan plan{o.headless, o.autoplay};
  if (o.screenshot && plan.headless) {
    return usageError("--screenshot needs the desktop window (it cannot be used with --headless)");
  }

  ContentResult content = loadContentFile(o.contentFile);
  if (!content.ok()) {
    std::cerr << "washday: bad content in " << o.contentFile.string() << ": " << describe(content.error()) << "\n";
    return 2;
  }
  const GameContent& game = content.value();
  if (std::optional<std::string> error = resolveLevelOptions(o, static_cast<int>(game.levels.size()))) {
    return usageError(*error);
  }

  if (std::optional<int> code = chooseFrontEnd(o, plan)) return *code;

  engine::Log log(app_identity::kName);
  log.setConsoleLevel(o.verbose ? engine::LogLevel::Info : engine::LogLevel::Warn);
  std::error_code ec;
  std::filesystem::create_directories(o.dataDir, ec);
  if (ec) {
    std::cerr << "washday: cannot create the data folder " << o.dataDir << ": " << ec.message() << "\n";
    return 1;
  }
  log.openFile(o.dataDir / app_identity::kLogFile);

  int exitCode = 0;
  auto prefs = openPrefs(o, log, exitCode);
  if (!prefs) return exitCode;

  engine::Engine::Config config;
  // A screenshot run steps fixed frames, so frame N shows the same picture on any machine.
  config.realTime = !plan.headless && !o.screenshot;
  engine::Engine eng(config, std::move(prefs), makeServices(o, plan.headless), log);
  engine::StandardSystemsOptions systems;
  systems.headless = plan.headless;
  engine::installStandardSystems(eng, systems);

  if (o.transcriptFile && !eng.transcript().openFile(*o.transcriptFile)) {
    std::cerr << "washday: cannot write the transcript " << o.transcriptFile->string() << "\n";
    return 2;
  }
  ConsoleTranscript console(eng.transcript(), o.verbose);

  GameRunSettings settings;
  settings.adsMode = o.ads;
  settings.dataDir = o.dataDir;
  settings.headless = plan.headless;
  settings.seed = o.seed;
  registerGameScenes(eng, game, settings);
  // A run for one level goes straight to the yard, as if the level had been chosen in the menu; any
  // other run boots like the game.
  if (o.level) eng.prefs().setInt(PrefKeys::SelectedLevel, *o.level);
  const bool opened = o.level ? openGameplayScene(eng) : openFirstScene(eng);
  if (!opened) {
    std::cerr << "washday: the first scene could not be opened (see " << (o.dataDir / app_identity::kLogFile).string()
              << ")\n";
    return 1;
  }
  // The progression start the level selection sends when a level is picked.
  if (StatsScript* stats = o.level ? StatsScript::instance.get() : nullptr) {
    stats->Stats_Event_Call(Stats_EventType::Start,
                            StatsScript::progressionName(eng.prefs().getInt(PrefKeys::SelectedMode, 0), *o.level));
  }

  std::unique_ptr<Autoplay> bot;
  if (plan.autoplay) {
    AutoplayOptions botOptions;
    botOptions.level = o.level;
    botOptions.stopAfterLevel = o.stopAfterLevel;
    botOptions.maxSeconds = o.maxSeconds;
    botOptions.noFire = o.noFire;
    botOptions.revive = o.revive;
    bot = std::make_unique<Autoplay>(eng, botOptions);
  }

  installSignalHandlers();
  const auto wallStart = std::chrono::steady_clock::now();
  auto keepGoing = [&] {
    if (gStopSignal || eng.quitRequested()) return false;
    if (o.frames && eng.frameCount() >= static_cast<uint64_t>(*o.frames)) return false;
    if (bot && bot->finished()) return false;
    return true;
  };
  auto beforeFrame = [&] {
    if (bot) bot->update();
  };

  if (plan.headless) {
    while (keepGoing()) {
      beforeFrame();
      if (bot && bot->finished()) break;
      eng.step();
    }
  } else {
#ifdef WASHDAY_HAVE_DESKTOP
    DesktopOptions desktop;
    desktop.screenshot = o.screenshot;
    desktop.frames = o.frames;
    const int desktopCode = runDesktop(eng, desktop, keepGoing, beforeFrame);
    if (desktopCode != 0) exitCode = desktopCode;
#endif
  }
  if (gStopSignal) log.info("stopped by a signal");
  eng.shutdown();
  // Changes still held in memory after the last try at quit are lost with this process.
  if (eng.prefs().unsaved()) {
    std::cerr << "washday: progress not saved: " << eng.prefs().saveFailure() << "; this run's changes could not be written to "
              << o.dataDir.string() << "\n";
  }

  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  if (bot) {
    if (bot->exitCode() != 0) {
      std::cout << "washday: the bot did not reach its goal: " << bot->reason() << "\n";
      exitCode = bot->exitCode();
    } else if (gStopSignal) {
      exitCode = 3;
      std::cout << "washday: stopped before the bot reached its goal\n";
    }
    if (plan.headless && wallSeconds > 0) printSummary(console, eng.time().unscaledTime(), wallSeconds);
  }
  // The data folder could not be used: that outranks how the bot did.
  if (eng.prefs().unsaved()) exitCode = 1;
  return exitCode;
}
