#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>

namespace engine {

// Where a file that cannot be used is kept for a look, never overwriting an older one:
// FILE.broken-YYYYMMDD-HHMMSS (local time), then -2, -3 ... up to -100. Each of `companions` (suffixes
// such as "-wal", "" for the file itself) must be free under that name too. nullopt when every name is
// taken.
std::optional<std::filesystem::path> freeAsideName(const std::filesystem::path& file,
                                                   std::initializer_list<const char*> companions = {""});

}  // namespace engine
