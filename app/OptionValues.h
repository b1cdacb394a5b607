#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Reading one command-line value. Each returns the value, or sets `error` to the one line a person reads:
// "--level: -1 is not a level index (0 to 9)".
namespace option_values {

std::optional<int> levelIndex(const std::string& flag, const std::string& text, int levelCount, std::string& error);
std::optional<double> positiveSeconds(const std::string& flag, const std::string& text, std::string& error);
// At most `limit` seconds either way.
std::optional<double> secondsWithin(const std::string& flag, const std::string& text, double limit, std::string& error);
std::optional<int> wholeWithin(const std::string& flag, const std::string& text, int least, int most, std::string& error);
std::optional<int> frameCount(const std::string& flag, const std::string& text, std::string& error);
std::optional<uint64_t> seed(const std::string& flag, const std::string& text, std::string& error);

}  // namespace option_values
