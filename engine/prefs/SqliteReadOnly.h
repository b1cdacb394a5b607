#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Why the store `file` cannot be written, in the player's words, as far as the file system tells: the
// file itself, its -shm index (one left by another user's run keeps SQLite read-only though the folder
// is writable), or the folder.
std::string readOnlyCause(const std::filesystem::path& file);

// True when `file` has a -shm index that this process cannot write.
bool indexNotWritable(const std::filesystem::path& file);

}  // namespace engine
