#include "app/OpenRun.h"

#include <chrono>
#include <iostream>

#include "app/AppIdentity.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/RetryingPrefsBackend.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedPlatformInfo.h"
#include "engine/services/SimulatedWallClock.h"
#include "engine/setup/StandardSystems.h"

#ifdef WASHDAY_WEB_PAGE
#include "web/StorageSync.h"
#endif

namespace {

// The saved progress; `saidUnusable` is set when the data folder cannot take saves and that was said.
std::unique_ptr<engine::Prefs> openPrefs(const AppOptions& o, engine::Log& log, bool& saidUnusable) {
  engine::PrefsOpenResult opened = engine::openSqlitePrefs(o.dataDir, app_identity::prefsStoreNames());
  // A data folder that cannot take saves gives a store in memory: said once here, where the player
  // sees it before playing, and not again each time a commit fails or the run ends.
  saidUnusable = dynamic_cast<const engine::MemoryPrefsBackend*>(opened.backend.get()) != nullptr;
  // A store that could not be opened yet is tried again at each commit: its notice says so, its failed
  // tries go to the log only, and the run's end says whether the progress got saved after all.
  const bool retrying = dynamic_cast<const engine::RetryingPrefsBackend*>(opened.backend.get()) != nullptr;
  // Each line once on the console; the log file keeps its copy.
  for (const auto& notice : opened.notices) {
    log.quiet(engine::LogLevel::Warn, notice);
    std::cerr << "washday: " << (saidUnusable ? "progress not saved: " : "") << notice << "\n";
  }
  if (!opened.error.empty()) {
    std::cerr << "washday: " << opened.error << "\n";
    log.quiet(engine::LogLevel::Error, opened.error);
    return nullptr;
  }
#ifdef WASHDAY_WEB_PAGE
  // The page's data folder lives in memory; each commit is copied to the browser's storage after it.
  opened.backend = web::withBrowserStorageSync(std::move(opened.backend));
#endif
  auto prefs = std::make_unique<engine::Prefs>(std::move(opened.backend));
  // Each failed commit goes to the log; to the console only when nothing was said at the start.
  prefs->setErrorHandler([&log, quiet = saidUnusable || retrying](const std::string& message) {
    log.quiet(engine::LogLevel::Warn, message);
    if (!quiet) std::cerr << "washday: " << message << "\n";
  });
  return prefs;
}

engine::Services makeServices(const AppOptions& o) {
  engine::Services services = engine::Services::simulated(o.seed);
  const auto offset = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(o.clockOffsetSeconds));
  // Headless runs keep a simulated wall clock that starts at the real date (plus the offset) and moves
  // with simulated time, so cooldowns elapse during a run exactly as they would in real time.
  services.wallClock = std::make_unique<engine::SimulatedWallClock>(std::chrono::system_clock::now() + offset);
  auto platform = std::make_unique<engine::SimulatedPlatformInfo>();
  platform->setAppIdentifier(app_identity::kStoreIdentifier);
  services.platform = std::move(platform);
  return services;
}

// The log, to the data folder (created here); false, said on stderr, when the folder cannot be made.
bool openLog(const AppOptions& o, engine::Log& log) {
  log.setConsoleLevel(o.verbose ? engine::LogLevel::Info : engine::LogLevel::Warn);
  std::error_code ec;
  std::filesystem::create_directories(o.dataDir, ec);
  if (ec) {
    std::cerr << "washday: the data folder " << o.dataDir.string() << ": cannot be used (" << ec.message()
              << "), so the game does not start; pass --data-dir with a folder it can write\n";
    return false;
  }
  log.openFile(o.dataDir / app_identity::kLogFile);
  return true;
}

}  // namespace

RunOpening openRun(RunPlan& plan) {
  const AppOptions& o = plan.options;
  auto run = std::make_unique<OpenRun>();
  run->log = std::make_unique<engine::Log>(app_identity::kName);
  if (!openLog(o, *run->log)) return {nullptr, 1};
  run->content = std::move(plan.content);
  auto prefs = openPrefs(o, *run->log, run->dataFolderSaidUnusable);
  if (!prefs) return {nullptr, 1};

  engine::Engine::Config config;
  // A screenshot run steps fixed frames, so frame N shows the same picture on any machine; so does a
  // fast-forwarded one.
  config.realTime = !plan.headless && !o.screenshot && o.stepsPerFrame == 1;
  run->engine = std::make_unique<engine::Engine>(config, std::move(prefs), makeServices(o), *run->log);
  engine::installStandardSystems(*run->engine);
  if (o.transcriptFile && !run->engine->transcript().openFile(*o.transcriptFile)) {
    std::cerr << "washday: cannot write the transcript " << o.transcriptFile->string() << "\n";
    return {nullptr, 2};
  }
#ifdef WASHDAY_WEB_PAGE
  // The page's console is its record, which the browser tests read, not a player's terminal.
  const bool everyLine = true;
#else
  const bool everyLine = o.verbose;
#endif
  run->console = std::make_unique<ConsoleTranscript>(run->engine->transcript(), everyLine);
  return {std::move(run), 0};
}
