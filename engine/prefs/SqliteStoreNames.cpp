/*
 * Vets an app's store names before use, returning the first reason for refusal or an empty string
 * when all pass.
 */
#include "engine/prefs/SqliteStoreNames.h"

namespace engine {
namespace {

// The table name is spelled into SQL text, so only a plain identifier is taken.
bool plainSqlName(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name) {
    // Spelled-out ASCII ranges keep the answer independent of the locale: "prefs_2" passes,
    // "2prefs" and "my-prefs" do not.
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return true;
}

}  // namespace

std::string refuseStoreNames(const SqliteStoreNames& names) {
  if (names.app.empty()) return "the store has no app name";
  if (!plainSqlName(names.table)) {
    return "store table name \"" + names.table + "\" is not letters, digits and '_' (not starting with a digit)";
  }
  if (names.applicationId == 0) return "store application id 0 is what an empty file has";
  // The explicit length 2 puts the zero byte into the search set; without it the literal would end
  // at "/".
  if (names.lockFile.empty() || names.lockFile == "." || names.lockFile == ".." ||
      names.lockFile.find_first_of(std::string("/\0", 2)) != std::string::npos) {
    return "lock file name \"" + names.lockFile + "\" is not a plain file name";
  }
  return {};
}

}  // namespace engine
