#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// A stored preference: a 32-bit signed integer, a 32-bit float or a text string.
using PrefValue = std::variant<int32_t, float, std::string>;

// The kind of a value, in the order of PrefValue's alternatives (also the number kept on disk).
enum class PrefKind { Int = 0, Float = 1, String = 2 };

// The kind a value holds.
inline PrefKind kindOf(const PrefValue& value) { return static_cast<PrefKind>(value.index()); }

// One queued write; a nullopt value deletes the key.
struct PrefChange {
  std::string key;
  std::optional<PrefValue> value;
};

// What a caller did with the store, as a test recorder sees it.
enum class PrefAccessType { Read, Write, Has, Delete, DeleteAll };

struct PrefAccess {
  PrefAccessType type = PrefAccessType::Read;
  std::string key;                // empty for DeleteAll
  std::optional<PrefKind> kind;   // the kind read or written; nullopt for Has, Delete and DeleteAll
};

}  // namespace engine
