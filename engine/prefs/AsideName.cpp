/*
 * Builds a timestamped sibling name and probes the disk for it, creating and reserving nothing.
 */
#include "engine/prefs/AsideName.h"

#include <ctime>
#include <string>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string localStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The stamp takes 15 characters plus the terminator, so it fits.
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::optional<fs::path> freeAsideName(const fs::path& file, std::initializer_list<const char*> companions) {
  const std::string base = file.string() + ".broken-" + localStamp();
  std::error_code ec;
  // The stamp is read once, so tries differ only in their ending: none first, then -2 when n is 2.
  for (int n = 1; n <= 100; ++n) {
    const fs::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
    bool taken = false;
    for (const char* suffix : companions) {
      // A name that cannot even be looked at is not free.
      if (fs::exists(candidate.string() + suffix, ec) || ec) taken = true;
    }
    if (!taken) return candidate;
  }
  return std::nullopt;
}

}  // namespace engine
