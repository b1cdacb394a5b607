#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Log;
}

namespace desktop {

// What the desktop remembers between runs in display.json of the data folder: the window's last
// windowed size and position, whether it was fullscreen, and the render tier the player picked.
struct DisplaySettings {
  int width = 1280;
  int height = 720;
  std::optional<int> x, y;
  bool fullscreen = false;
  // "low" or "high" when the player chose one in the settings; otherwise the renderer decides.
  std::optional<std::string> quality;
};

// The settings with the size cut to a display of that size (0: unknown, left as it is): a window asked
// for bigger than its screen (--window 16384x16384) is not remembered so, or every later start would
// allocate it again.
DisplaySettings fittedToDisplay(DisplaySettings settings, int displayWidth, int displayHeight);

std::filesystem::path displaySettingsFile(const std::filesystem::path& dataDir);
// The remembered settings, or the defaults when there are none. A file that cannot be read as ours is
// moved aside (display.json.bad) with a warning, so the next save does not overwrite it.
DisplaySettings loadDisplaySettings(const std::filesystem::path& file, engine::Log& log);
// Writes beside the file and renames over it, so a crash leaves the old or the new one. False (logged)
// when the folder cannot be written.
bool saveDisplaySettings(const std::filesystem::path& file, const DisplaySettings& settings, engine::Log& log);

}  // namespace desktop
