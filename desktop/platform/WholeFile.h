#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Log;
}

namespace desktop {

// Writes `text` beside `file` and renames it over the old one, so a crash leaves the old file or the new,
// never half of one. False, with a warning naming `what` ("the window settings"), when the folder cannot
// be written.
bool writeWholeFile(const std::filesystem::path& file, const std::string& text, const std::string& what,
                    engine::Log& log);

}  // namespace desktop
