#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/Options.h"

// The line refusing an output flag (--transcript, --screenshot) whose file lies inside the data folder,
// where it could overwrite the saved game; links are followed, and the file need not exist yet.
// nullopt when every output lies outside.
std::optional<std::string> refuseOutputsInDataDir(const AppOptions& options);

// Whether `path` names `folder` or something inside it, once both are resolved the way opening them would
// resolve them (links followed, relative to the working folder).
bool liesInside(const std::filesystem::path& path, const std::filesystem::path& folder);
