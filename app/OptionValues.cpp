/*
 * Reads command-line values strictly: parseWhole turns the entire text into a number or nothing,
 * each public reader adds its own range check, and refuse words the error. On success the error
 * string is left untouched, so a caller can pass the same one to several readers.
 */
#include "app/OptionValues.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace option_values {

namespace {

// The whole text must be the number: "12abc", " 12" and "" are refused.
template <typename T>
std::optional<T> parseWhole(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars ignores the locale and takes neither leading spaces nor a plus sign. A number too
  // large for T comes back as an error code, not as a wrapped value.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars accepts "inf" and "nan" for floating types, and neither is usable as a time.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

std::string refuse(const std::string& flag, const std::string& text, const std::string& allowed) {
  return flag + ": " + (text.empty() ? std::string("an empty value") : text) + " is not " + allowed;
}

}  // namespace

std::optional<int> levelIndex(const std::string& flag, const std::string& text, int levelCount, std::string& error) {
  const std::optional<int> value = parseWhole<int>(text);
  // With 10 levels, "9" passes and "10" is refused, since indices start at 0.
  if (value && *value >= 0 && *value < levelCount) return value;
  error = refuse(flag, text, "a level index (0 to " + std::to_string(levelCount - 1) + ")");
  return std::nullopt;
}

std::optional<double> positiveSeconds(const std::string& flag, const std::string& text, std::string& error) {
  const std::optional<double> value = parseWhole<double>(text);
  if (value && *value > 0.0) return value;
  error = refuse(flag, text, "a number of seconds above 0");
  return std::nullopt;
}

std::optional<double> anySeconds(const std::string& flag, const std::string& text, std::string& error) {
  // Negative values pass here, so "-3600" shifts a clock back by an hour.
  if (std::optional<double> value = parseWhole<double>(text)) return value;
  error = refuse(flag, text, "a number of seconds");
  return std::nullopt;
}

std::optional<int> frameCount(const std::string& flag, const std::string& text, std::string& error) {
  const std::optional<int> value = parseWhole<int>(text);
  if (value && *value >= 1) return value;
  error = refuse(flag, text, "a number of frames (1 or more)");
  return std::nullopt;
}

std::optional<uint64_t> seed(const std::string& flag, const std::string& text, std::string& error) {
  // For an unsigned type from_chars does not accept a minus sign, so "-1" is refused and does not
  // wrap to a huge seed.
  if (std::optional<uint64_t> value = parseWhole<uint64_t>(text)) return value;
  error = refuse(flag, text,
                 "a seed (a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()) + ")");
  return std::nullopt;
}

}  // namespace option_values
