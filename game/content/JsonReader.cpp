/*
 * Reads typed values out of a JSON document and names the exact spot of the first fault. Each at()
 * returns a reader for the child with a longer path, so a failed check throws a ContentFault that
 * already carries the full path. Narrow checks build on wider ones, such as positive() on
 * number(), and the reads with a fallback share them through has() and at().
 */
#include "game/content/JsonReader.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// An empty parent is the document root, which gives "levels" rather than ".levels"; below it,
// "levels[3]" and "name" give "levels[3].name".
std::string childPath(const std::string& parent, std::string_view key) {
  if (parent.empty()) return std::string(key);
  std::string path = parent;
  path += '.';
  path += key;
  return path;
}

}  // namespace

void JsonReader::fail(std::string message) const {
  throw ContentFault{ContentError{path_, std::move(message)}};
}

void JsonReader::failAt(std::string_view key, std::string message) const {
  throw ContentFault{ContentError{childPath(path_, key), std::move(message)}};
}

void JsonReader::expectObject(std::initializer_list<std::string_view> knownKeys) const {
  if (!value_.is_object()) fail("must be an object");
  for (const auto& item : value_.items()) {
    const std::string& key = item.key();
    if (!key.empty() && key[0] == '_') continue;
    bool known = false;
    for (std::string_view k : knownKeys) known = known || k == key;
    // The reader is built for the member, so the fault names the unknown key and not the object
    // around it.
    if (!known) JsonReader(item.value(), childPath(path_, key)).fail("unknown key");
  }
}

std::size_t JsonReader::arraySize() const {
  if (!value_.is_array()) fail("must be an array");
  return value_.size();
}

std::size_t JsonReader::nonEmptyArraySize() const {
  const std::size_t n = arraySize();
  if (n == 0) fail("must not be empty");
  return n;
}

bool JsonReader::has(std::string_view key) const {
  // A null member counts as present, so its typed read fails instead of taking the fallback. A
  // value that is not an object gives false without a fault, so expectObject must run earlier to
  // catch it.
  return value_.is_object() && value_.contains(key);
}

JsonReader JsonReader::at(std::string_view key) const {
  if (!value_.is_object()) fail("must be an object");
  auto it = value_.find(key);
  if (it == value_.end()) failAt(key, "is required");
  return JsonReader(*it, childPath(path_, key));
}

JsonReader JsonReader::at(std::size_t index) const {
  // An index past the end throws the library's exception, not a ContentFault, so the path would be
  // lost.
  return JsonReader(value_.at(index), path_ + "[" + std::to_string(index) + "]");
}

std::string JsonReader::string() const {
  if (!value_.is_string()) fail("must be a string");
  return value_.get<std::string>();
}

std::string JsonReader::nonEmptyString() const {
  std::string s = string();
  if (s.empty()) fail("must not be empty");
  return s;
}

bool JsonReader::boolean() const {
  if (!value_.is_boolean()) fail("must be true or false");
  return value_.get<bool>();
}

int32_t JsonReader::int32() const {
  if (!value_.is_number()) fail("must be a number");
  // The parser stores 3.0 as a float, so it is refused although its value is whole; so are
  // integers too long for 64 bits.
  if (value_.is_number_float()) fail("must be a whole number");
  if (value_.is_number_unsigned()) {
    const auto v = value_.get<uint64_t>();
    // Compared unsigned: 18446744073709551615 read as int64_t would turn into -1 and pass the
    // range check.
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) fail("must fit in 32 bits");
    return static_cast<int32_t>(v);
  }
  const auto v = value_.get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    fail("must fit in 32 bits");
  }
  return static_cast<int32_t>(v);
}

int32_t JsonReader::nonNegativeInt32() const {
  const int32_t v = int32();
  if (v < 0) fail("must not be negative");
  return v;
}

float JsonReader::number() const {
  if (!value_.is_number()) fail("must be a number");
  const double v = value_.get<double>();
  // The range is checked on the double, before narrowing: 1e39 is finite there but above the
  // largest float, about 3.4e38.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) fail("is out of range");
  return static_cast<float>(v);
}

float JsonReader::nonNegative() const {
  const float v = number();
  if (v < 0.0f) fail("must not be negative");
  return v;
}

float JsonReader::positive() const {
  const float v = number();
  // Tested after narrowing to float, so 1e-50, which becomes 0, is refused.
  if (!(v > 0.0f)) fail("must be greater than 0");
  return v;
}

float JsonReader::numberIn(float low, float high) const {
  const float v = number();
  if (v < low || v > high) {
    // Print bounds the way they were written in the rule: 0 and 1, not 0.000000.
    auto text = [](float f) {
      std::string s = std::to_string(f);
      // 0.05 prints as "0.050000" and is cut to "0.05"; 1 becomes "1." and then loses its point.
      // The point stops the search, so 100 keeps its zeros.
      s.erase(s.find_last_not_of('0') + 1);
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    };
    fail("must be between " + text(low) + " and " + text(high));
  }
  return v;
}

glm::vec3 JsonReader::vec3() const {
  if (!value_.is_array() || value_.size() != 3) fail("must be [x, y, z]");
  return {at(std::size_t{0}).number(), at(std::size_t{1}).number(), at(std::size_t{2}).number()};
}

glm::vec3 JsonReader::positiveVec3() const {
  if (!value_.is_array() || value_.size() != 3) fail("must be [x, y, z]");
  return {at(std::size_t{0}).positive(), at(std::size_t{1}).positive(), at(std::size_t{2}).positive()};
}

glm::vec2 JsonReader::positiveVec2() const {
  if (!value_.is_array() || value_.size() != 2) fail("must be [x, z]");
  // The second element is a length along z, held in the vec2's y.
  return {at(std::size_t{0}).positive(), at(std::size_t{1}).positive()};
}

glm::vec4 JsonReader::colour() const {
  if (!value_.is_array() || (value_.size() != 3 && value_.size() != 4)) fail("must be [r, g, b] or [r, g, b, a]");
  // Alpha starts at 1 for the three-element form: [1, 0.5, 0] gives (1, 0.5, 0, 1).
  glm::vec4 c{0.0f, 0.0f, 0.0f, 1.0f};
  for (std::size_t i = 0; i < value_.size(); ++i) c[static_cast<int>(i)] = at(i).numberIn(0.0f, 1.0f);
  return c;
}

std::string JsonReader::string(std::string_view key, std::string fallback) const {
  return has(key) ? at(key).string() : std::move(fallback);
}

bool JsonReader::boolean(std::string_view key, bool fallback) const {
  return has(key) ? at(key).boolean() : fallback;
}

float JsonReader::nonNegative(std::string_view key, float fallback) const {
  return has(key) ? at(key).nonNegative() : fallback;
}

int32_t JsonReader::nonNegativeInt32(std::string_view key, int32_t fallback) const {
  return has(key) ? at(key).nonNegativeInt32() : fallback;
}

glm::vec4 JsonReader::colour(std::string_view key, glm::vec4 fallback) const {
  return has(key) ? at(key).colour() : fallback;
}
