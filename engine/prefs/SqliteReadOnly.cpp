/*
 * Finds why a store cannot be written by probing with access(): the save file first, then its -shm
 * index, else the folder is blamed untested.
 */
#include "engine/prefs/SqliteReadOnly.h"

#include <unistd.h>

namespace engine {

bool indexNotWritable(const std::filesystem::path& file) {
  const std::string index = file.string() + "-shm";
  // Without the F_OK test a missing index would count as unwritable, since W_OK fails for it too.
  return ::access(index.c_str(), F_OK) == 0 && ::access(index.c_str(), W_OK) != 0;
}

std::string readOnlyCause(const std::filesystem::path& file) {
  if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0) return "the save file is read-only";
  if (indexNotWritable(file)) {
    return "the save file's index " + file.string() + "-shm cannot be written (left by another user's run?); "
           "remove it to go on";
  }
  return "the data folder is read-only";
}

}  // namespace engine
