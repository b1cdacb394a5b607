#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Log;
class PlayerSettings;
struct CameraLookSettings;
}  // namespace engine

namespace desktop {

// settings.json in the data folder, beside display.json: the player's controls, spraying, volumes, text
// size, contrast, motion and camera look. Keys this version does not know are kept and written back.
std::filesystem::path settingsFile(const std::filesystem::path& dataDir);

// Reads the text of a settings file into the settings; the reason when it is not one of ours or holds a
// value out of its range, and then nothing is changed.
std::optional<std::string> readSettingsText(const std::string& text, engine::PlayerSettings& settings,
                                            engine::CameraLookSettings& look);
// The settings as the text of a file.
std::string settingsText(const engine::PlayerSettings& settings, const engine::CameraLookSettings& look);

// Reads the file when there is one. A file that is not ours or holds a bad value is moved aside
// (settings.json.bad-YYYYMMDD-HHMMSS, never deleted) with a warning, and the defaults stay.
void loadSettings(const std::filesystem::path& file, engine::PlayerSettings& settings,
                  engine::CameraLookSettings& look, engine::Log& log);
// Writes the whole file beside it and renames it over the old one. False (logged) when it cannot.
bool saveSettings(const std::filesystem::path& file, const engine::PlayerSettings& settings,
                  const engine::CameraLookSettings& look, engine::Log& log);

}  // namespace desktop
