#include "desktop/platform/DisplaySettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace desktop {

namespace fs = std::filesystem;

namespace {

// Sizes a remembered window may have (the window's own limits); anything else is not a size we wrote.
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 240;
constexpr int kMaxSide = 16384;

bool readInto(const nlohmann::json& j, DisplaySettings& s) {
  if (!j.is_object() || !j.contains("width") || !j.contains("height")) return false;
  if (!j["width"].is_number_integer() || !j["height"].is_number_integer()) return false;
  s.width = j["width"].get<int>();
  s.height = j["height"].get<int>();
  if (s.width < kMinWidth || s.width > kMaxSide || s.height < kMinHeight || s.height > kMaxSide) return false;
  // A position of the wrong type is not ours even when its partner is missing.
  for (const char* side : {"x", "y"}) {
    if (j.contains(side) && !j[side].is_number_integer()) return false;
  }
  if (j.contains("x") && j.contains("y")) {
    s.x = j["x"].get<int>();
    s.y = j["y"].get<int>();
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

fs::path displaySettingsFile(const fs::path& dataDir) { return dataDir / "display.json"; }

DisplaySettings loadDisplaySettings(const fs::path& file, engine::Log& log) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return {};
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  DisplaySettings settings;
  if (!j.is_discarded() && readInto(j, settings)) return settings;
  const fs::path aside = file.string() + ".bad";
  fs::rename(file, aside, ec);
  log.warn("the window settings in " + file.string() + " are not readable; starting with the defaults" +
           (ec ? " (could not move the file aside: " + ec.message() + ")" : ", the file is kept as " + aside.string()));
  return {};
}

bool saveDisplaySettings(const fs::path& file, const DisplaySettings& s, engine::Log& log) {
  nlohmann::json j{{"width", s.width}, {"height", s.height}, {"fullscreen", s.fullscreen}};
  if (s.x && s.y) {
    j["x"] = *s.x;
    j["y"] = *s.y;
  }
  if (s.quality) j["quality"] = *s.quality;
  const fs::path side = file.string() + ".new";
  {
    std::ofstream out(side, std::ios::trunc);
    out << j.dump(2) << "\n";
    out.flush();
    if (!out) {
      log.warn("cannot write the window settings to " + side.string());
      return false;
    }
  }
  std::error_code ec;
  fs::rename(side, file, ec);
  if (ec) {
    log.warn("cannot save the window settings as " + file.string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace desktop
