#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// dynamic_cast<T*> of a component, remembering each concrete type's answer: a failed dynamic_cast compares
// type names, and lookups by kind ask about the same few dozen types every frame. Main thread only.
template <class T>
T* componentCast(Component* component) {
  if constexpr (std::is_same_v<T, Component>) {
    return component;
  } else {
    struct Answer {
      const std::type_info* type;
      // From the Component part to the T part; the same for every object of one concrete type.
      std::ptrdiff_t offset;
      bool is;
    };
    static std::vector<Answer> answers;
    const std::type_info* type = &typeid(*component);
    for (const Answer& a : answers) {
      if (a.type != type) continue;
      return a.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + a.offset) : nullptr;
    }
    T* cast = dynamic_cast<T*>(component);
    const std::ptrdiff_t offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : 0;
    answers.push_back(Answer{type, offset, cast != nullptr});
    return cast;
  }
}

}  // namespace engine
