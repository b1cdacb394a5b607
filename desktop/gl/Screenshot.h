#pragma once

#include <filesystem>
#include <string>

#include <glm/glm.hpp>

namespace desktop {

// Reads the back buffer of the current GL context (size pixels) and writes it as an opaque PNG.
// False with the reason in `error` (an unwritable path, a GL read failure).
bool writeScreenshot(const std::filesystem::path& file, glm::ivec2 size, std::string& error);

}  // namespace desktop
