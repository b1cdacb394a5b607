/*
 * Turns the command line into an AppOptions, or into an exit code with the text to print.
 * parseOptions sets the default paths, declares the options to CLI11, answers help and version,
 * looks for unknown arguments itself, and only then lets CLI11 parse. Numbers arrive as text in
 * RawValues and are converted after the parse, and the first refusal ends the reading with exit
 * code 2. Level indexes stay text even then, because their range depends on the loaded content:
 * resolveLevelOptions has to be called once the number of levels is known.
 */
#include "app/Options.h"

#include "app/PageOptions.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/OptionValues.h"

#include <CLI/CLI.hpp>

#include "engine/render/RenderQuality.h"

namespace {

// The spellings --ads accepts. The refusal in readValues and the help text list them again by
// hand, so all three change together.
const char* kAdsModes[] = {"fill", "fail", "slow", "offline", "skip"};

// Window sizes the layout is made for, in screen coordinates.
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 240;
// parseWindowSize refuses a side of more than five digits, so a limit of 100000 or more needs a
// change there too.
constexpr int kMaxWindowSide = 16384;
// Fast-forward beyond this draws too rarely to follow.
constexpr int kMaxStepsPerFrame = 100;

// Ten years either way: far enough for any cooldown, near enough that the date stays a real one.
constexpr double kMaxClockOffsetSeconds = 315360000.0;

// Reads --window and --quality once the rest parsed; a bad value is one refusal and exit 2. Given empty,
// each is a bad value, not "not given".
std::optional<std::string> readDesktopFlags(AppOptions& o, const std::optional<std::string>& windowGiven,
                                            const std::optional<std::string>& qualityGiven) {
  if (windowGiven) {
    const std::string& window = *windowGiven;
    o.window = parseWindowSize(window);
    if (!o.window) {
      return "--window: " + window + " is not a window size (WIDTHxHEIGHT from " + std::to_string(kMinWindowWidth) +
             "x" + std::to_string(kMinWindowHeight) + " to " + std::to_string(kMaxWindowSide) + "x" +
             std::to_string(kMaxWindowSide) + ")";
    }
  }
  if (qualityGiven) {
    const std::string& quality = *qualityGiven;
    // Parsed only to see whether the tier is known; the option keeps the text.
    if (!engine::parseQuality(quality)) {
      return "--quality: " + (quality.empty() ? std::string("\"\"") : quality) + " is not a render tier (low or high)";
    }
    o.quality = quality;
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path defaultDataDir() {
  // A variable that is set but empty counts as not set; otherwise the result would be a relative
  // path that depends on where the program was started.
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
  // On Linux this link leads to the running program's own file, whatever folder it was started
  // from. Where it cannot be read, argv[0] is used instead.
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = std::filesystem::absolute(argv0, ec);
  // A build finds the source tree's content above it; an installed game (PREFIX/bin/washday) finds
  // PREFIX/share/washday/content.
  for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    // The nearest folder wins, and within one folder content comes before share. For
    // /opt/bin/washday the folders tried are /opt/bin, /opt and then the root.
    for (auto candidate : {dir / "content" / "game.json", dir / "share" / "washday" / "content" / "game.json"}) {
      if (std::filesystem::exists(candidate, ec)) return candidate;
    }
    // The parent of the root is the root itself, so dir would never become empty and the loop
    // would not end without this.
    if (dir == dir.root_path()) break;
  }
#ifdef WASHDAY_SOURCE_DIR
  // Reached when no folder on the way up had the content. The path is returned without a check
  // that it exists.
  return std::filesystem::path(WASHDAY_SOURCE_DIR) / "content" / "game.json";
#else
  return "content/game.json";
#endif
}

namespace {

// CLI11's own texts are written for programmers; the few errors it can still raise once every
// argument names a known option are said the way the other refusals are.
std::string describeParseError(const CLI::ParseError& e) {
  std::string what = e.what();
  // Only the first line is kept, since a refusal is printed as one line.
  if (const auto nl = what.find('\n'); nl != std::string::npos) what.resize(nl);
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    // A text that begins "--level:" becomes "--level: needs a value". One without a leading flag
    // gets the general wording below.
    if (const auto colon = what.find(':'); colon != std::string::npos && what.rfind("--", 0) == 0) {
      return what.substr(0, colon) + ": needs a value";
    }
    return "an option: needs a value";
  }
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) return "the command line: a value without its option";
  return "the command line: cannot be read as written";
}

// How many single-character edits turn a into b.
std::size_t editDistance(const std::string& a, const std::string& b) {
  // One row of the usual distance table is enough: when round i starts, row[j] is the distance
  // from the first i - 1 characters of a to the first j of b. The starting row is 0, 1, 2 and so
  // on, the cost of building b from nothing.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // This is still the previous round's value. It is saved before being overwritten because the
      // next column needs it as its diagonal.
      const std::size_t above = row[j];
      // The cheapest of dropping a character of a, adding one of b, or replacing one, which is
      // free when they match. "--sed" to "--seed" comes to 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The first argument that is no option of this app (nor the value of one), as the refusal to print:
// CLI11 would report it as a stray value, and mix it up with the value that follows.
std::optional<std::string> findUnknownArgument(const CLI::App& app, int argc, char** argv) {
  // Long names only, with their dashes, so they compare directly with what was typed. That is why
  // -h needs its own exception in the loop below.
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  auto takesValue = [&](const std::string& name) {
    for (const CLI::Option* option : app.get_options()) {
      for (const std::string& n : option->get_lnames()) {
        // A flag expects no items, so a maximum above 0 marks an option that takes a value.
        if ("--" + n == name) return option->get_items_expected_max() > 0;
      }
    }
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h") continue;
    if (arg.rfind("--", 0) != 0) {
      return arg + ": not an option" +
             (arg.rfind('-', 0) == 0 ? " (options are written --name)" : " (options start with --)");
    }
    // Without a '=' find returns npos and substr takes the whole argument, so equal lengths below
    // mean that no value was attached.
    const std::string name = arg.substr(0, arg.find('='));
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      const bool withValue = name.size() != arg.size();
      if (withValue && !takesValue(name)) return name + ": takes no value (write " + name + " alone)";
      // The next argument is this option's value and is skipped unjudged, so the -5 in
      // "--clock-offset -5" is not taken for an unknown option. When nothing follows, the loop
      // simply ends and the missing value is left for CLI11 to report.
      if (!withValue && takesValue(name)) ++i;
      continue;
    }
    std::string nearest;
    // The largest possible value, so the first known name always replaces it. On a tie the earlier
    // name stays.
    std::size_t best = std::string::npos;
    for (const std::string& known : names) {
      const std::size_t d = editDistance(name, known);
      if (d < best) best = d, nearest = known;
    }
    // A name that is mostly right; anything further off gets no guess.
    if (best <= std::max<std::size_t>(2, name.size() / 4)) {
      // The dashes count towards the length: names of up to 11 characters may be 2 edits off, one
      // of 16 characters 4.
      return name + ": not an option; did you mean " + nearest + "?";
    }
    return name + ": not an option";
  }
  return std::nullopt;
}

// Options only the bot acts on; without --autoplay they would do nothing at all.
std::optional<std::string> refuseBotOptionsWithoutBot(const CLI::App& app, const AppOptions& o) {
  if (o.autoplay) return std::nullopt;
  for (const char* flag : {"--stop-after-level", "--revive", "--no-fire", "--max-seconds"}) {
    // count tells how often the flag was typed, so the default of --max-seconds does not trigger a
    // refusal.
    if (app.count(flag) > 0) return std::string(flag) + ": only the bot uses it (add --autoplay)";
  }
  return std::nullopt;
}

// Values arrive as text and are read by option_values, so each refusal names the flag, the value and
// what is allowed.
struct RawValues {
  // These defaults are the ones that count: they appear in the help and pass through the same
  // readers as typed values, and the results overwrite the defaults in AppOptions.
  std::string maxSeconds = "600";
  std::string seed = "1";
  std::string clockOffset = "0";
  std::optional<std::string> frames;
  std::string stepsPerFrame = "1";
};

// Stops at the first bad value. The options may then be partly filled, which is why the caller
// must look at the returned text before using them.
std::optional<std::string> readValues(const RawValues& raw, AppOptions& o) {
  std::string error;
  const auto maxSeconds = option_values::positiveSeconds("--max-seconds", raw.maxSeconds, error);
  if (!maxSeconds) return error;
  o.maxSeconds = *maxSeconds;
  const auto seed = option_values::seed("--seed", raw.seed, error);
  if (!seed) return error;
  o.seed = *seed;
  const auto offset = option_values::secondsWithin("--clock-offset", raw.clockOffset, kMaxClockOffsetSeconds, error);
  if (!offset) return error;
  o.clockOffsetSeconds = *offset;
  // Unlike the others this has no default: without --frames the count stays unset.
  if (raw.frames) {
    const auto frames = option_values::frameCount("--frames", *raw.frames, error);
    if (!frames) return error;
    o.frames = *frames;
  }
  const auto steps = option_values::wholeWithin("--steps-per-frame", raw.stepsPerFrame, 1, kMaxStepsPerFrame, error);
  if (!steps) return error;
  o.stepsPerFrame = *steps;
  // CLI11 has already stored the mode in the options, as it stays text, so it is only checked
  // here.
  const std::vector<std::string> modes(std::begin(kAdsModes), std::end(kAdsModes));
  if (std::find(modes.begin(), modes.end(), o.ads) == modes.end()) {
    return "--ads: " + o.ads + " is not an ad mode (fill, fail, slow, offline or skip)";
  }
  return std::nullopt;
}

}  // namespace

const char* usageHint() {
#ifdef WASHDAY_WEB_PAGE
  return "see ?help";
#else
  return "see washday --help";
#endif
}

std::string usageMessage(const std::string& line) { return "washday: " + line + " (" + usageHint() + ")\n"; }

std::optional<std::string> resolveLevelOptions(AppOptions& o, int levelCount) {
  std::string error;
  // A level that was not asked for stays unset and is no error. After success a set index lies
  // between 0 and levelCount - 1.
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
  // Both paths must be set before the options are declared, because capture_default_str copies
  // their current values into the help text.
  o.dataDir = defaultDataDir();
  o.contentFile = defaultContentFile(argc > 0 ? argv[0] : nullptr);
  RawValues raw;

  CLI::App app{"washday: wash every vehicle in the yard until it shines.", "washday"};
  app.set_version_flag("--version", std::string("washday ") + WASHDAY_VERSION);
  app.footer(
      "Runs the bot plays, and headless runs, use a fresh demo folder (removed at exit) unless --data-dir is "
      "given.\nExit codes: 0 done as asked; 1 progress not saved or the data folder unusable; 2 bad command line "
      "or content;\n3 the bot or a --level run did not reach its goal; 130, 143, 129 stopped by SIGINT, SIGTERM, "
      "SIGHUP (after saving).\nFor tests: WASHDAY_TEST_PAD=xbox|playstation|nintendo gives a window run a virtual game "
      "controller of that family.");
  // CLI11 keeps references to the variables bound here and fills them during app.parse, so they
  // must live until the parse is done.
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
  app.add_option("--clock-offset", raw.clockOffset, "Shift the wall clock by SECONDS, at most ten years either way (cooldown checks)")
      ->type_name("SECONDS")
      ->capture_default_str();
  app.add_option("--frames", raw.frames, "Step N frames, then quit")->type_name("N");
  app.add_option("--screenshot", o.screenshot, "Desktop: write a PNG of the last frame, then quit")->type_name("FILE");
  app.add_option("--data-dir", o.dataDir, "Where saves, logs and events live")->type_name("DIR")->capture_default_str();
  app.add_option("--content", o.contentFile, "Which content file to load")->type_name("FILE")->capture_default_str();
  app.add_option("--transcript", o.transcriptFile, "Write JSON lines of what happened to FILE")->type_name("FILE");
  app.add_flag("--verbose", o.verbose, "Print every line of the log and of the bot on the console");
  app.add_option("--steps-per-frame", raw.stepsPerFrame,
                 "Window: N fixed steps of simulated time per drawn frame, 1 to 100 (fast-forward; 1 is real time)")
      ->type_name("N")
      ->capture_default_str();
  std::optional<std::string> window, quality;
  app.add_option("--window", window, "Desktop: start the window at WIDTHxHEIGHT (resizable later)")->type_name("WxH");
  app.add_option("--quality", quality, "Desktop: render tier, low or high (default: chosen from the renderer)")
      ->type_name("TIER");
  app.add_flag("--keep-demo", o.keepDemo, "Keep the temporary data folder of a demo run (it is removed at exit)");

#ifdef WASHDAY_WEB_PAGE
  // ?help lists what a page accepts, written as the address takes it.
  for (CLI::Option* option : app.get_options([](CLI::Option*) { return true; })) {
    const auto& names = option->get_lnames();
    // An empty group hides an option from the help but does not switch it off: it is still parsed
    // when given.
    if (names.empty() || !pageTakesOption("--" + names.front())) option->group("");
  }
  app.footer("In the page, options go in the address without their two dashes: washday.html?option=value&flag,\n"
             "for example washday.html?level=0&autoplay");
#endif
  // Help and version win over everything else on the line, as CLI11 would have it.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Whole arguments are compared wherever they stand, so --help wins even in the place of
    // another option's value or next to a bad option.
    if (arg == "--help" || arg == "-h") {
      parsed.exitCode = 0;
      parsed.message = app.help();
      return parsed;
    }
    if (arg == "--version") {
      parsed.exitCode = 0;
      parsed.message = std::string("washday ") + WASHDAY_VERSION + "\n";
      return parsed;
    }
  }
  // Returns a copy of the result with whatever options were read so far; the exit code is what
  // tells the caller not to run with them.
  auto refuse = [&](const std::string& line) {
    parsed.exitCode = 2;
    parsed.message = usageMessage(line);
    return parsed;
  };
  if (std::optional<std::string> unknown = findUnknownArgument(app, argc, argv)) return refuse(*unknown);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return refuse(describeParseError(e));
  }
  // The folder always has a default, so the path alone cannot tell whether the option was given.
  // The count is known only after the parse.
  o.dataDirGiven = app.count("--data-dir") > 0;
  // The default is never empty, so an empty path can only come from the command line.
  if (o.dataDir.empty()) return refuse("--data-dir: an empty value is not a folder");
  if (std::optional<std::string> error = readValues(raw, o)) return refuse(*error);
  if (std::optional<std::string> error = readDesktopFlags(o, window, quality)) return refuse(*error);
  if (std::optional<std::string> error = refuseBotOptionsWithoutBot(app, o)) return refuse(*error);
  if (o.keepDemo && o.dataDirGiven) return refuse("--keep-demo: a run with --data-dir keeps its folder anyway");
  // The exit code is still unset here, which means the options are ready to run with.
  return parsed;
}

std::optional<WindowSize> parseWindowSize(const std::string& text) {
  // Splits at the first 'x', lower case only. In "640x480x2" the height becomes "480x2", which
  // fails the digit check.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto side = [](const std::string& digits, int least) -> std::optional<int> {
    // At most five digits keep the number far inside the range of int, so stoi cannot overflow and
    // throw. The loop below admits digits only, which refuses the signs and leading spaces stoi
    // would accept.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    const int value = std::stoi(digits);
    if (value < least || value > kMaxWindowSide) return std::nullopt;
    return value;
  };
  // Each side has its own minimum: "320x240" passes, while "320x200" is refused for its height and
  // "240x320" for its width.
  const auto w = side(text.substr(0, x), kMinWindowWidth), h = side(text.substr(x + 1), kMinWindowHeight);
  if (!w || !h) return std::nullopt;
  return WindowSize{*w, *h};
}
