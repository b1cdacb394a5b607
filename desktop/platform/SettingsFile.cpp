/*
 * Loads and saves the player's settings as JSON. loadSettings reads a bounded amount of the file
 * and readSettingsText checks it into copies before applying them; a file that is refused is moved
 * aside if possible. settingsText builds the text for saveSettings on top of keptJson, the
 * document last read, which is how keys unknown to this code survive a load and a save.
 */
#include "desktop/platform/SettingsFile.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "desktop/platform/WholeFile.h"
#include "engine/input/CameraLookSettings.h"
#include "engine/log/Log.h"
#include "engine/prefs/AsideName.h"
#include "engine/settings/PlayerSettings.h"

namespace desktop {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const kFormat = "washday settings";
constexpr int kVersion = 1;
// Far above what we write; a larger or deeper file is not ours, and is not parsed at all.
constexpr std::size_t kMaxBytes = 256 * 1024;
constexpr int kMaxDepth = 16;

// Thrown by the reading helpers with the reason for the log; readSettingsText catches it and
// returns the text.
struct Bad {
  std::string why;
};

// Runs before the parser and only counts open brackets, leaving mismatched ones for the parser to
// refuse. Brackets inside strings do not count, and an escaped quote does not end a string.
// Sixteen levels pass; the seventeenth is refused.
bool tooDeep(const std::string& text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return true;
    } else if (c == ']' || c == '}') --depth;
  }
  return false;
}

// A missing key gives the fallback, but a wrong one throws instead of being clamped: a master
// volume of 1.5 refuses the whole file. The range is tested on the double, before it is narrowed
// to float.
float number(const json& j, const char* key, float low, float high, float fallback) {
  if (!j.contains(key)) return fallback;
  const json& v = j[key];
  if (!v.is_number()) throw Bad{std::string(key) + " is not a number"};
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < low || d > high) {
    throw Bad{std::string(key) + " is outside " + std::to_string(low) + " to " + std::to_string(high)};
  }
  return static_cast<float>(d);
}

bool flag(const json& j, const char* key, bool fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) throw Bad{std::string(key) + " is not true or false"};
  return j[key].get<bool>();
}

// An empty name is valid and means an empty slot. SDL treats the triggers as axes, not buttons, so
// their names are accepted separately; they are the names InputMapper::padAxis passes on.
bool knownName(engine::BindDevice device, const std::string& name) {
  if (name.empty()) return true;
  if (name.size() > 32) return false;
  if (device == engine::BindDevice::Keyboard) return SDL_GetScancodeFromName(name.c_str()) != SDL_SCANCODE_UNKNOWN;
  return SDL_GameControllerGetButtonFromString(name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID ||
         name == "lefttrigger" || name == "righttrigger";
}

// A missing list keeps the slots as they are, while a present one replaces them all: a list with
// one name leaves the other slots empty. The name is cut to 32 characters in the message, so a
// damaged file cannot flood the log.
void readSlots(const json& action, const char* key, engine::BindDevice device,
               std::array<std::string, engine::ControlAction::kSlots>& slots, const std::string& id) {
  if (!action.contains(key)) return;
  const json& list = action[key];
  if (!list.is_array() || list.size() > slots.size()) throw Bad{"controls." + id + "." + key + " is not a short list"};
  slots = {};
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_string()) throw Bad{"controls." + id + "." + key + " holds a value that is not a name"};
    const std::string name = list[i].get<std::string>();
    if (!knownName(device, name)) {
      throw Bad{"controls." + id + "." + key + ": no such input '" + name.substr(0, 32) + "'"};
    }
    slots[i] = name;
  }
}

// Works on a copy of the current actions. Those the file does not mention keep their inputs, and
// ids in the file that match no action are ignored.
std::vector<engine::ControlAction> readControls(const json& j, const engine::ControlBindings& current) {
  std::vector<engine::ControlAction> actions = current.actions();
  if (!j.contains("controls")) return actions;
  const json& controls = j["controls"];
  if (!controls.is_object()) throw Bad{"controls is not an object"};
  for (auto& action : actions) {
    if (!controls.contains(action.id)) continue;
    const json& a = controls[action.id];
    if (!a.is_object()) throw Bad{"controls." + action.id + " is not an object"};
    readSlots(a, "keys", engine::BindDevice::Keyboard, action.keys, action.id);
    readSlots(a, "pad", engine::BindDevice::Pad, action.pad, action.id);
  }
  return actions;
}

json slotsJson(const std::array<std::string, engine::ControlAction::kSlots>& slots) {
  json list = json::array();
  for (const auto& s : slots) list.push_back(s);
  return list;
}


}  // namespace

fs::path settingsFile(const fs::path& dataDir) { return dataDir / "settings.json"; }

std::optional<std::string> readSettingsText(const std::string& text, engine::PlayerSettings& settings,
                                            engine::CameraLookSettings& look) {
  if (text.size() > kMaxBytes) return "the file is larger than any we write";
  if (tooDeep(text)) return "the file is nested deeper than any we write";
  // With exceptions turned off, a syntax error comes back as a discarded value.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return "the file is not JSON";
  if (!j.is_object() || !j.contains("format") || j["format"] != kFormat) return "the file is not washday's settings";
  try {
    // Everything is read into copies first, so a bad value changes nothing.
    engine::PlayerSettings read;
    // The current values are the fallbacks, so a file holding only some of the keys changes only
    // those.
    read.spray = settings.spray;
    if (j.contains("sprayMode")) {
      const json& m = j["sprayMode"];
      if (m == "hold") read.spray = engine::SprayMode::Hold;
      else if (m == "toggle") read.spray = engine::SprayMode::Toggle;
      else throw Bad{"sprayMode is neither \"hold\" nor \"toggle\""};
    }
    using L = engine::SettingLimits;
    read.stickDeadZone = number(j, "stickDeadZone", L::kMinDeadZone, L::kMaxDeadZone, settings.stickDeadZone);
    read.textScale = number(j, "textScale", L::kMinTextScale, L::kMaxTextScale, settings.textScale);
    read.highContrast = flag(j, "highContrast", settings.highContrast);
    read.reduceMotion = flag(j, "reduceMotion", settings.reduceMotion);
    read.volumes = settings.volumes;
    if (j.contains("volume")) {
      const json& v = j["volume"];
      if (!v.is_object()) throw Bad{"volume is not an object"};
      read.volumes.master = number(v, "master", 0.0f, 1.0f, read.volumes.master);
      read.volumes.music = number(v, "music", 0.0f, 1.0f, read.volumes.music);
      read.volumes.effects = number(v, "effects", 0.0f, 1.0f, read.volumes.effects);
      read.volumes.levelEnd = number(v, "levelEnd", 0.0f, 1.0f, read.volumes.levelEnd);
    }
    engine::CameraLookSettings readLook = look;
    readLook.orbitSpeed = number(j, "cameraSpeed", L::kMinCameraSpeed, L::kMaxCameraSpeed, look.orbitSpeed);
    readLook.invertY = flag(j, "invertCameraY", look.invertY);
    std::vector<engine::ControlAction> actions = readControls(j, settings.controls);
    // Can still refuse, when two actions share an input, so it has to come before the assignments
    // below; returning here leaves those settings and the camera untouched.
    if (!settings.controls.replace(std::move(actions))) return "controls: one input serves two actions";

    settings.spray = read.spray;
    settings.stickDeadZone = read.stickDeadZone;
    settings.textScale = read.textScale;
    settings.highContrast = read.highContrast;
    settings.reduceMotion = read.reduceMotion;
    settings.volumes = read.volumes;
    // Keeps the whole document, including keys this code does not read, for settingsText to build
    // on.
    settings.keptJson = j.dump();
    settings.changed();
    look = readLook;
  } catch (const Bad& bad) {
    return bad.why;
  } catch (const json::exception& e) {
    return std::string("unreadable value: ") + e.what();
  }
  return std::nullopt;
}

std::string settingsText(const engine::PlayerSettings& s, const engine::CameraLookSettings& look) {
  // Starts from what was read, so keys of a newer version stay.
  json j = json::parse(s.keptJson, nullptr, false);
  if (!j.is_object()) j = json::object();
  j["format"] = kFormat;
  // The version is only ever raised: a missing one or 0 becomes 1, while a file marked 3 stays 3.
  if (!j.contains("version") || !j["version"].is_number_integer() || j["version"].get<long long>() < kVersion) {
    j["version"] = kVersion;
  }
  j["sprayMode"] = s.spray == engine::SprayMode::Toggle ? "toggle" : "hold";
  j["stickDeadZone"] = s.stickDeadZone;
  j["textScale"] = s.textScale;
  j["highContrast"] = s.highContrast;
  j["reduceMotion"] = s.reduceMotion;
  // Nested objects are also built on what was read, so unknown keys inside them stay; a value of
  // the wrong type is replaced by a new object. The controls and each action below follow the same
  // rule.
  json volume = j.contains("volume") && j["volume"].is_object() ? j["volume"] : json::object();
  volume["master"] = s.volumes.master;
  volume["music"] = s.volumes.music;
  volume["effects"] = s.volumes.effects;
  volume["levelEnd"] = s.volumes.levelEnd;
  j["volume"] = volume;
  j["cameraSpeed"] = look.orbitSpeed;
  j["invertCameraY"] = look.invertY;
  json controls = j.contains("controls") && j["controls"].is_object() ? j["controls"] : json::object();
  for (const auto& a : s.controls.actions()) {
    json entry = controls.contains(a.id) && controls[a.id].is_object() ? controls[a.id] : json::object();
    entry["keys"] = slotsJson(a.keys);
    entry["pad"] = slotsJson(a.pad);
    controls[a.id] = entry;
  }
  j["controls"] = controls;
  return j.dump(2) + "\n";
}

// A missing file is normal and returns without a word. One that cannot be used leaves the settings
// as they were passed in and ends in a warning, never in an exception for bad content.
void loadSettings(const fs::path& file, engine::PlayerSettings& settings, engine::CameraLookSettings& look,
                  engine::Log& log) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  std::string text;
  {
    // The braces close the stream before the rename below, since Windows refuses to rename a file
    // that is open this way.
    std::ifstream in(file, std::ios::binary);
    // Reads one byte past the limit, enough to tell a file that is too large.
    text.resize(kMaxBytes + 1);
    // A short read is expected, and gcount gives the real length. A file over the limit fills all
    // 262145 bytes, which the size check in readSettingsText then refuses.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
  }
  const auto why = readSettingsText(text, settings, look);
  if (!why) return;
  const std::optional<fs::path> aside = engine::freeAsideName(file);
  // If the rename fails, ec holds the reason for the warning and the file stays where it was.
  if (aside) fs::rename(file, *aside, ec);
  const std::string kept = !aside ? " (could not move the file aside: every name beside it is taken)"
                           : ec   ? " (could not move the file aside: " + ec.message() + ")"
                                  : ", the file is kept as " + aside->string();
  log.warn("the settings in " + file.string() + " cannot be used (" + *why + "); starting with the defaults" + kept);
}

bool saveSettings(const fs::path& file, const engine::PlayerSettings& settings, const engine::CameraLookSettings& look,
                  engine::Log& log) {
  // keptJson is not refreshed by saving, so each save starts again from the document last loaded.
  return writeWholeFile(file, settingsText(settings, look), "the settings", log);
}

}  // namespace desktop
