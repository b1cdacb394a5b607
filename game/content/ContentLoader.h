#pragma once

#include <filesystem>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/content/ContentResult.h"

// Reads and validates a content file (usually content/game.json). Never throws.
ContentResult loadContentFile(const std::filesystem::path& file);

// Validates content given as JSON text; a syntax error names its line and column. Never throws.
ContentResult parseContentText(std::string_view text);

// Validates an already parsed JSON document. Unknown keys are faults; keys starting with "_" are notes
// and ignored. Never throws.
ContentResult parseContent(const nlohmann::json& document);
