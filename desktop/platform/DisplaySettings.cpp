/*
 * Keeps the window's size, position, fullscreen flag and quality in a small JSON file between
 * runs. Loading accepts a file only as a whole: one bad value rejects everything, the file is
 * moved aside and the defaults are used. Saving writes the same keys that loading checks, leaving
 * out optional ones that are not set. Fitting a size to the display is a separate step that
 * loading does not do.
 */
#include "desktop/platform/DisplaySettings.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "desktop/platform/WholeFile.h"
#include "engine/log/Log.h"

namespace desktop {

namespace fs = std::filesystem;

namespace {

// Sizes a remembered window may have (the window's own limits); anything else is not a size we wrote.
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 240;
constexpr int kMaxSide = 16384;

// May leave s half filled when it returns false, so the caller must then discard it.
bool readInto(const nlohmann::json& j, DisplaySettings& s) {
  if (!j.is_object() || !j.contains("width") || !j.contains("height")) return false;
  // Read wide and checked before narrowing: 4294967616 must not wrap round to 320.
  auto whole = [&](const char* key, int64_t least, int64_t most) -> std::optional<int> {
    const nlohmann::json& v = j[key];
    if (!v.is_number_integer()) return std::nullopt;
    // Checked as unsigned first, since 18446744073709551615 would turn into -1 as int64_t and pass
    // as a position. The cast of most relies on it never being negative.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(most)) return std::nullopt;
    const int64_t n = v.get<int64_t>();
    if (n < least || n > most) return std::nullopt;
    return static_cast<int>(n);
  };
  const auto width = whole("width", kMinWidth, kMaxSide), height = whole("height", kMinHeight, kMaxSide);
  if (!width || !height) return false;
  s.width = *width;
  s.height = *height;
  // A position of the wrong type is not ours even when its partner is missing.
  for (const char* side : {"x", "y"}) {
    if (j.contains(side) && !j[side].is_number_integer()) return false;
  }
  // A lone x or y is ignored and leaves the position unset. Negative values are accepted.
  if (j.contains("x") && j.contains("y")) {
    s.x = whole("x", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    s.y = whole("y", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!s.x || !s.y) return false;
  }
  if (j.contains("fullscreen")) {
    if (!j["fullscreen"].is_boolean()) return false;
    s.fullscreen = j["fullscreen"].get<bool>();
  }
  if (j.contains("quality")) {
    if (!j["quality"].is_string()) return false;
    const std::string q = j["quality"].get<std::string>();
    if (q != "low" && q != "high") return false;
    s.quality = q;
  }
  return true;
}

}  // namespace

DisplaySettings fittedToDisplay(DisplaySettings s, int displayWidth, int displayHeight) {
  // A display size of 0 or less leaves the side as it is. The minimum wins over the display: 1920
  // on a 1366 wide display becomes 1366, but on a 200 wide one it becomes 320.
  if (displayWidth > 0) s.width = std::max(kMinWidth, std::min(s.width, displayWidth));
  if (displayHeight > 0) s.height = std::max(kMinHeight, std::min(s.height, displayHeight));
  return s;
}

fs::path displaySettingsFile(const fs::path& dataDir) { return dataDir / "display.json"; }

DisplaySettings loadDisplaySettings(const fs::path& file, engine::Log& log) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return {};
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed or empty text gives a discarded value, which is handled like a
  // wrong setting.
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  DisplaySettings settings;
  if (!j.is_discarded() && readInto(j, settings)) return settings;
  const fs::path aside = file.string() + ".bad";
  // Moving the file keeps its content from being overwritten by the next save, and the next start
  // finds no file and does not warn again. The call resets ec, so the message below reports this
  // move alone.
  fs::rename(file, aside, ec);
  log.warn("the window settings in " + file.string() + " are not readable; starting with the defaults" +
           (ec ? " (could not move the file aside: " + ec.message() + ")" : ", the file is kept as " + aside.string()));
  return {};
}

bool saveDisplaySettings(const fs::path& file, const DisplaySettings& s, engine::Log& log) {
  nlohmann::json j{{"width", s.width}, {"height", s.height}, {"fullscreen", s.fullscreen}};
  // The position is written only as a pair, matching how it is read back.
  if (s.x && s.y) {
    j["x"] = *s.x;
    j["y"] = *s.y;
  }
  if (s.quality) j["quality"] = *s.quality;
  return writeWholeFile(file, j.dump(2) + "\n", "the window settings", log);
}

}  // namespace desktop
