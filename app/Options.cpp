#include "app/Options.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/OptionValues.h"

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

namespace {

// The first line of a CLI11 error, rewritten the way the other command-line errors read.
std::string describeParseError(const CLI::ParseError& e) {
  std::string what = e.what();
  if (const auto nl = what.find('\n'); nl != std::string::npos) what.resize(nl);
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    const std::string prefix = "The following argument was not expected: ";
    const std::string prefixes = "The following arguments were not expected: ";
    if (what.rfind(prefix, 0) == 0) return what.substr(prefix.size()) + " is not an option";
    if (what.rfind(prefixes, 0) == 0) return what.substr(prefixes.size()) + " are not options";
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    if (const auto colon = what.find(':'); colon != std::string::npos) return what.substr(0, colon) + ": needs a value";
  }
  return what;
}

// Values arrive as text and are read by option_values, so each refusal names the flag, the value and
// what is allowed.
struct RawValues {
  std::string maxSeconds = "600";
  std::string seed = "1";
  std::string clockOffset = "0";
  std::optional<std::string> frames;
};

std::optional<std::string> readValues(const RawValues& raw, AppOptions& o) {
  std::string error;
  const auto maxSeconds = option_values::positiveSeconds("--max-seconds", raw.maxSeconds, error);
  if (!maxSeconds) return error;
  o.maxSeconds = *maxSeconds;
  const auto seed = option_values::seed("--seed", raw.seed, error);
  if (!seed) return error;
  o.seed = *seed;
  const auto offset = option_values::anySeconds("--clock-offset", raw.clockOffset, error);
  if (!offset) return error;
  o.clockOffsetSeconds = *offset;
  if (raw.frames) {
    const auto frames = option_values::frameCount("--frames", *raw.frames, error);
    if (!frames) return error;
    o.frames = *frames;
  }
  const std::vector<std::string> modes(std::begin(kAdsModes), std::end(kAdsModes));
  if (std::find(modes.begin(), modes.end(), o.ads) == modes.end()) {
    return "--ads: " + o.ads + " is not an ad mode (fill, fail, slow, offline or skip)";
  }
  return std::nullopt;
}

}  // namespace

#ifdef WASHDAY_WEB_PAGE
// In the page the address is the command line, and its help is ?help.
const char* usageHint() { return "(see ?help)"; }

std::string usageMessage(const std::string& line) { return "washday: " + line + " " + usageHint() + "\n"; }
#else
const char* usageHint() { return "see washday --help"; }

std::string usageMessage(const std::string& line) { return "washday: " + line + "\n" + usageHint() + "\n"; }
#endif

std::optional<std::string> resolveLevelOptions(AppOptions& o, int levelCount) {
  std::string error;
  if (o.levelText) {
    o.level = option_values::levelIndex("--level", *o.levelText, levelCount, error);
    if (!o.level) return error;
  }
  if (o.stopAfterLevelText) {
    o.stopAfterLevel = option_values::levelIndex("--stop-after-level", *o.stopAfterLevelText, levelCount, error);
    if (!o.stopAfterLevel) return error;
  }
  return std::nullopt;
}

ParsedOptions parseOptions(int argc, char** argv) {
  ParsedOptions parsed;
  AppOptions& o = parsed.options;
  o.dataDir = defaultDataDir();
  o.contentFile = defaultContentFile(argc > 0 ? argv[0] : nullptr);
  RawValues raw;

  CLI::App app{"washday: wash every vehicle in the yard until it shines.", "washday"};
  app.set_version_flag("--version", std::string("washday ") + WASHDAY_VERSION);
  app.add_flag("--headless", o.headless, "No window, no audio device, fixed steps, simulated clocks");
  app.add_flag("--autoplay", o.autoplay, "The bot plays: from the splash screen, or from --level K");
  app.add_option("--level", o.levelText, "Start in the gameplay scene at level index K (stores SelectedLevel)")
      ->type_name("K");
  app.add_option("--stop-after-level", o.stopAfterLevelText,
                 "Whole-game autoplay: end after level K's end panel (a --level run ends after its level anyway)")
      ->type_name("K");
  app.add_option("--max-seconds", raw.maxSeconds, "Simulated time cap per level for the bot (exit 3 when reached)")
      ->type_name("S")
      ->capture_default_str();
  app.add_flag("--no-fire", o.noFire, "Bot variant: never spray");
  app.add_flag("--revive", o.revive, "Bot variant: accept a revive offer");
  app.add_option("--ads", o.ads, "Simulated ad networks: fill, fail, slow, offline or skip")
      ->type_name("MODE")
      ->capture_default_str();
  app.add_option("--seed", raw.seed, "Seed of every random service (same seed, same run)")
      ->type_name("S")
      ->capture_default_str();
  app.add_option("--clock-offset", raw.clockOffset, "Shift the wall clock by SECONDS (cooldown checks)")
      ->type_name("SECONDS")
      ->capture_default_str();
  app.add_option("--frames", raw.frames, "Step N frames, then quit")->type_name("N");
  app.add_option("--screenshot", o.screenshot, "Desktop: write a PNG of the last frame, then quit")->type_name("FILE");
  app.add_option("--data-dir", o.dataDir, "Where saves, logs and events live")->type_name("DIR")->capture_default_str();
  app.add_option("--content", o.contentFile, "Which content file to load")->type_name("FILE")->capture_default_str();
  app.add_option("--transcript", o.transcriptFile, "Write JSON lines of what happened to FILE")->type_name("FILE");
  app.add_flag("--verbose", o.verbose, "Print every line of the log and of the bot on the console");
  app.add_option("--steps-per-frame", o.stepsPerFrame,
                 "Window: N fixed steps of simulated time per drawn frame (fast-forward; default 1, real time)")
      ->type_name("N")
      ->check(CLI::Range(1, 100));
  std::string window, quality;
  app.add_option("--window", window, "Desktop: start the window at WIDTHxHEIGHT (resizable later)")->type_name("WxH");
  app.add_option("--quality", quality, "Desktop: render tier, low or high (default: chosen from the renderer)");

#ifdef WASHDAY_WEB_PAGE
  // ?help lists what a page accepts, written as the address takes it.
  for (const char* refused : {"--headless"}) app.get_option(refused)->group("");
  app.footer("In the page, options go in the address without their two dashes: washday.html?option=value&flag,\n"
             "for example washday.html?level=0&autoplay");
#endif
  try {
    app.parse(argc, argv);
    readDesktopFlags(parsed, window, quality);
    if (parsed.exitCode) return parsed;
  } catch (const CLI::CallForHelp&) {
    parsed.exitCode = 0;
    parsed.message = app.help();
    return parsed;
  } catch (const CLI::CallForVersion&) {
    parsed.exitCode = 0;
    parsed.message = std::string("washday ") + WASHDAY_VERSION + "\n";
    return parsed;
  } catch (const CLI::ParseError& e) {
    parsed.exitCode = 2;
    parsed.message = usageMessage(describeParseError(e));
    return parsed;
  }
  o.dataDirGiven = app.count("--data-dir") > 0;
  if (std::optional<std::string> error = readValues(raw, o)) {
    parsed.exitCode = 2;
    parsed.message = usageMessage(*error);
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
