#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// A window size in screen coordinates.
struct WindowSize {
  int width = 0;
  int height = 0;
};

// Everything the command line can ask for. See --help.
struct AppOptions {
  bool headless = false;
  bool autoplay = false;
  // Checked against the content's levels by resolveLevelOptions once the content is loaded.
  std::optional<std::string> levelText;
  std::optional<std::string> stopAfterLevelText;
  std::optional<int> level;
  std::optional<int> stopAfterLevel;
  double maxSeconds = 600.0;
  bool noFire = false;
  bool revive = false;
  std::string ads = "fill";
  uint64_t seed = 1;
  double clockOffsetSeconds = 0.0;
  std::optional<int> frames;
  // Window runs: engine steps per drawn frame; above 1 the clocks are simulated (fast-forward).
  int stepsPerFrame = 1;
  std::optional<std::filesystem::path> screenshot;
  std::filesystem::path dataDir;
  // --data-dir was given: a start without a display plays its demo there, not in a temporary folder.
  bool dataDirGiven = false;
  // A demo's temporary data folder stays after the run (to look at its log and saves).
  bool keepDemo = false;
  std::filesystem::path contentFile;
  std::optional<std::filesystem::path> transcriptFile;
  bool verbose = false;
  // Desktop: the window's starting size, and the render tier (unset: the renderer decides).
  std::optional<WindowSize> window;
  std::optional<std::string> quality;
};

// Result of reading the command line: options to run with, or an exit code (help, version, bad usage)
// with the text to print.
struct ParsedOptions {
  AppOptions options;
  std::optional<int> exitCode;
  std::string message;
};

ParsedOptions parseOptions(int argc, char** argv);

// Reads "WIDTHxHEIGHT" (320x240 up to 16384x16384). nullopt for anything else.
std::optional<WindowSize> parseWindowSize(const std::string& text);

// Fills level and stopAfterLevel from their texts; on a bad one, the line to print (then usageHint()).
std::optional<std::string> resolveLevelOptions(AppOptions& options, int levelCount);

// Where a refused command line points the reader: "see washday --help" (in the page, "see ?help").
const char* usageHint();

// Every refusal of the command line as printed, one line: "washday: <what>: <why> (see washday --help)".
// `line` is "<what>: <why>", such as "--level: -1 is not a level index (0 to 9)".
std::string usageMessage(const std::string& line);

// $XDG_DATA_HOME/washday, else ~/.local/share/washday, else ./washday-data.
std::filesystem::path defaultDataDir();
// content/game.json of the source tree, or next to the program.
std::filesystem::path defaultContentFile(const char* argv0);
