/*
 * Turns the text of one command-line value into a number in two steps: parseWhole accepts it only
 * if the whole text is a number of the wanted type, then the calling reader checks the range. Both
 * kinds of failure end in the same refusal, which names the flag, the text and what is allowed.
 * The error string is written only on failure, so one string can serve several reads in a row.
 */
#include "app/OptionValues.h"

#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>

namespace option_values {

namespace {

// The whole text must be the number: "12abc", " 12" and "" are refused.
template <typename T>
std::optional<T> parseWhole(const std::string& text) {
  // strtod would skip leading white space by itself, so it is turned away here. The cast keeps
  // isspace defined for negative char values.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // strtod rather than from_chars: the browser build's standard library has no floating-point
    // from_chars. The game never sets a locale, so the decimal point is '.'.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // An end short of the text's end means trailing characters. strtod also reads "inf" and "nan",
    // which isfinite refuses, and "1e999" sets ERANGE.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return static_cast<T>(value);
  } else {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A number too big for T comes back as an error. A minus sign is read only for signed types,
    // so "-1" is refused as a seed.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
  }
}

std::string refuse(const std::string& flag, const std::string& text, const std::string& allowed) {
  return flag + ": " + (text.empty() ? std::string("an empty value") : text) + " is not " + allowed;
}

}  // namespace

std::optional<int> levelIndex(const std::string& flag, const std::string& text, int levelCount, std::string& error) {
  const std::optional<int> value = parseWhole<int>(text);
  // With levelCount 10, "9" passes and "10" is refused with the range 0 to 9.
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

std::optional<double> secondsWithin(const std::string& flag, const std::string& text, double limit, std::string& error) {
  const std::optional<double> value = parseWhole<double>(text);
  // Both ends are allowed: a limit of 60 takes "-60" and "60".
  if (value && std::fabs(*value) <= limit) return value;
  char bound[32];
  std::snprintf(bound, sizeof bound, "%.0f", limit);
  error = refuse(flag, text, std::string("a number of seconds from -") + bound + " to " + bound);
  return std::nullopt;
}

std::optional<int> wholeWithin(const std::string& flag, const std::string& text, int least, int most, std::string& error) {
  const std::optional<int> value = parseWhole<int>(text);
  if (value && *value >= least && *value <= most) return value;
  error = refuse(flag, text, "a whole number from " + std::to_string(least) + " to " + std::to_string(most));
  return std::nullopt;
}

std::optional<int> frameCount(const std::string& flag, const std::string& text, std::string& error) {
  const std::optional<int> value = parseWhole<int>(text);
  if (value && *value >= 1) return value;
  error = refuse(flag, text, "a number of frames (1 or more)");
  return std::nullopt;
}

std::optional<uint64_t> seed(const std::string& flag, const std::string& text, std::string& error) {
  if (std::optional<uint64_t> value = parseWhole<uint64_t>(text)) return value;
  error = refuse(flag, text,
                 "a seed (a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()) + ")");
  return std::nullopt;
}

}  // namespace option_values
