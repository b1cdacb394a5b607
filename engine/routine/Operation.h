#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/base/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;

// The argument of a named operation: nothing, or one int, float, bool, string or object reference.
using OpArg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

// Human-readable kind of an argument, for error messages.
const char* opArgKind(const OpArg& arg);

// Converts an argument to the parameter type an operation takes; nullopt when the kinds do not match
// (an int is accepted where a float is expected).
template <class T>
std::optional<T> opArgAs(const OpArg& arg) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, float>) {
    if (auto* f = std::get_if<float>(&arg)) return *f;
    if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    return std::nullopt;
  } else if constexpr (std::is_same_v<D, int>) {
    if (auto* i = std::get_if<int>(&arg)) return *i;
    return std::nullopt;
  } else if constexpr (std::is_same_v<D, bool>) {
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    return std::nullopt;
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    return std::nullopt;
  } else if constexpr (std::is_same_v<D, Ref<GameObject>>) {
    if (auto* r = std::get_if<Ref<GameObject>>(&arg)) return *r;
    return std::nullopt;
  } else {
    static_assert(sizeof(D) == 0, "unsupported operation argument type");
  }
}

// One named operation of a script: a plain call, or a routine to start on a host.
struct Operation {
  // Returns false when the argument had the wrong kind.
  std::function<bool(const OpArg&)> call;
  // Set for routine operations: makes the routine (not yet started).
  std::function<std::optional<Routine>(const OpArg&)> makeRoutine;
  const char* expects = "nothing";
};

using OperationTable = std::map<std::string, Operation, std::less<>>;

}  // namespace engine
