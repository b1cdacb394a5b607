#include "app/Options.h"

#include <cstdlib>

#include <CLI/CLI.hpp>

#include "engine/render/RenderQuality.h"

namespace {

const char* kAdsModes[] = {"fill", "fail", "slow", "offline", "skip"};

// Window sizes the layout is made for, in screen coordinates.
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 240;
constexpr int kMaxWindowSide = 16384;

// Reads --window and --quality once the rest parsed; a bad value is one line and exit 2.
void readDesktopFlags(ParsedOptions& parsed, const std::string& window, const std::string& quality) {
  AppOptions& o = parsed.options;
  if (!window.empty()) {
    o.window = parseWindowSize(window);
    if (!o.window) {
      parsed.exitCode = 2;
      parsed.message = "washday: --window " + window + ": expected WIDTHxHEIGHT from " +
                       std::to_string(kMinWindowWidth) + "x" + std::to_string(kMinWindowHeight) + " to " +
                       std::to_string(kMaxWindowSide) + "x" + std::to_string(kMaxWindowSide) + "\n";
      return;
    }
  }
  if (!quality.empty()) {
    if (!engine::parseQuality(quality)) {
      parsed.exitCode = 2;
      parsed.message = "washday: --quality " + quality + ": expected low or high\n";
      return;
    }
    o.quality = quality;
  }
}

}  // namespace

std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "washday";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "washday";
  }
  return std::filesystem::current_path() / "washday-data";
}

std::filesystem::path defaultContentFile(const char* argv0) {
#ifdef WASHDAY_WEB_PAGE
  // Packed into the page's file system at build time.
  (void)argv0;
  return "/content/game.json";
#endif
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = std::filesystem::absolute(argv0, ec);
  for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    auto candidate = dir / "content" / "game.json";
    if (std::filesystem::exists(candidate, ec)) return candidate;
    if (dir == dir.root_path()) break;
  }
#ifdef WASHDAY_SOURCE_DIR
  return std::filesystem::path(WASHDAY_SOURCE_DIR) / "content" / "game.json";
#else
  return "content/game.json";
#endif
}

ParsedOptions parseOptions(int argc, char** argv) {
  ParsedOptions parsed;
  AppOptions& o = parsed.options;
  o.dataDir = defaultDataDir();
  o.contentFile = defaultContentFile(argc > 0 ? argv[0] : nullptr);

  CLI::App app{"washday: wash every vehicle in the yard until it shines.", "washday"};
  app.set_version_flag("--version", std::string("washday ") + WASHDAY_VERSION);
  app.add_flag("--headless", o.headless, "No window, no audio device, fixed steps, simulated clocks");
  app.add_flag("--autoplay", o.autoplay, "The bot plays: from the splash screen, or from --level K");
  app.add_option("--level", o.level, "Start in the gameplay scene at level index K (stores SelectedLevel)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--stop-after-level", o.stopAfterLevel, "Whole-game autoplay: end after level K's end panel (a --level run ends after its level anyway)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--max-seconds", o.maxSeconds, "Simulated time cap per level for the bot (exit 3 when reached)")
      ->check(CLI::PositiveNumber);
  app.add_flag("--no-fire", o.noFire, "Bot variant: never spray");
  app.add_flag("--revive", o.revive, "Bot variant: accept a revive offer");
  app.add_option("--ads", o.ads, "Simulated ad networks: fill, fail, slow, offline or skip")
      ->check(CLI::IsMember(std::vector<std::string>(std::begin(kAdsModes), std::end(kAdsModes))));
  app.add_option("--seed", o.seed, "Seed of every random service (same seed, same run)");
  app.add_option("--clock-offset", o.clockOffsetSeconds, "Shift the wall clock by SECONDS (cooldown checks)");
  app.add_option("--frames", o.frames, "Step N frames, then quit")->check(CLI::PositiveNumber);
  app.add_option("--steps-per-frame", o.stepsPerFrame,
                 "Window: N fixed steps of simulated time per drawn frame (fast-forward; default 1, real time)")
      ->check(CLI::Range(1, 100));
  app.add_option("--screenshot", o.screenshot, "Desktop: write a PNG of the last frame, then quit");
  app.add_option("--data-dir", o.dataDir, "Where saves, logs and events live");
  app.add_option("--content", o.contentFile, "Which content file to load");
  app.add_option("--transcript", o.transcriptFile, "Write JSON lines of what happened to FILE");
  app.add_flag("--verbose", o.verbose, "Print info lines of the log on the console");
  std::string window, quality;
  app.add_option("--window", window, "Desktop: start the window at WIDTHxHEIGHT (resizable later)");
  app.add_option("--quality", quality, "Desktop: render tier, low or high (default: chosen from the renderer)");

  try {
    app.parse(argc, argv);
    readDesktopFlags(parsed, window, quality);
  } catch (const CLI::CallForHelp&) {
    parsed.exitCode = 0;
    parsed.message = app.help();
  } catch (const CLI::CallForVersion&) {
    parsed.exitCode = 0;
    parsed.message = std::string("washday ") + WASHDAY_VERSION + "\n";
  } catch (const CLI::ParseError& e) {
    parsed.exitCode = 2;
    parsed.message = std::string("washday: ") + e.what() + "\n\n" + app.help();
  }
  return parsed;
}

std::optional<WindowSize> parseWindowSize(const std::string& text) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto side = [](const std::string& digits, int least) -> std::optional<int> {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    const int value = std::stoi(digits);
    if (value < least || value > kMaxWindowSide) return std::nullopt;
    return value;
  };
  const auto w = side(text.substr(0, x), kMinWindowWidth), h = side(text.substr(x + 1), kMinWindowHeight);
  if (!w || !h) return std::nullopt;
  return WindowSize{*w, *h};
}
