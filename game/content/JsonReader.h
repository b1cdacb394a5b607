#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/content/ContentError.h"

// Thrown by JsonReader on the first fault; the loader turns it into a ContentError and never lets it out.
struct ContentFault {
  ContentError error;
};

// A JSON value together with its path from the document root, with typed, range-checked reads that fail
// with "path: what is wrong". Holds a reference: the document must outlive the reader.
class JsonReader {
 public:
  JsonReader(const nlohmann::json& value, std::string path) : value_(value), path_(std::move(path)) {}

  const nlohmann::json& json() const { return value_; }
  const std::string& path() const { return path_; }

  // Throws ContentFault {path, message}.
  [[noreturn]] void fail(std::string message) const;
  // Throws ContentFault for the member `key`, whether or not it is present.
  [[noreturn]] void failAt(std::string_view key, std::string message) const;

  // Fails unless the value is an object whose keys are all known (keys starting with "_" are notes).
  void expectObject(std::initializer_list<std::string_view> knownKeys) const;
  // Fails unless the value is an array; returns its length.
  std::size_t arraySize() const;
  // Like arraySize() but also fails on an empty array ("must not be empty").
  std::size_t nonEmptyArraySize() const;

  // True when the object has the key.
  bool has(std::string_view key) const;
  // The member; fails with "is required" when it is missing.
  JsonReader at(std::string_view key) const;
  // Element i of an array (the caller has checked the length).
  JsonReader at(std::size_t index) const;

  std::string string() const;
  // A string that is not empty.
  std::string nonEmptyString() const;
  bool boolean() const;
  // A whole number that fits in 32 bits.
  int32_t int32() const;
  // Whole number at or above 0.
  int32_t nonNegativeInt32() const;
  // A finite number that fits a float.
  float number() const;
  // A number at or above 0.
  float nonNegative() const;
  // A number above 0.
  float positive() const;
  // A number within [low, high].
  float numberIn(float low, float high) const;
  // [x, y, z].
  glm::vec3 vec3() const;
  // [x, y, z], every component above 0.
  glm::vec3 positiveVec3() const;
  // [x, y], every component above 0.
  glm::vec2 positiveVec2() const;
  // [r, g, b] or [r, g, b, a], each in [0, 1]; alpha defaults to 1.
  glm::vec4 colour() const;

  // Optional members: the default when the key is missing, otherwise the checked value.
  std::string string(std::string_view key, std::string fallback) const;
  bool boolean(std::string_view key, bool fallback) const;
  float nonNegative(std::string_view key, float fallback) const;
  int32_t nonNegativeInt32(std::string_view key, int32_t fallback) const;
  glm::vec4 colour(std::string_view key, glm::vec4 fallback) const;

 private:
  const nlohmann::json& value_;
  std::string path_;
};
