/*
 * Joins a fault's path and message into one printable line.
 */
#include "game/content/ContentError.h"

std::string describe(const ContentError& error) {
  if (error.path.empty()) return error.message;
  return error.path + ": " + error.message;
}
