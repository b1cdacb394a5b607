#pragma once

#include <type_traits>

#include "engine/base/Object.h"

namespace engine {

// A weak handle to a game object or component. Reads as null once its target is destroyed or the
// target's scene is unloaded. Never keep a raw pointer to a scene object across frames: keep a Ref.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? target->objectId() : ObjectId{}) {}
  Ref(T& target) : id_(target.objectId()) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : id_(other.id()) {}

  T* get() const { return static_cast<T*>(lookupObject(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  void reset() { id_ = {}; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace engine
