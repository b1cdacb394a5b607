#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Guard.h"
#include "engine/base/Object.h"

namespace engine {

// A multicast delegate whose listeners are keyed by (target, operation). The same handler may be
// subscribed twice; unsubscribe removes the most recent match; raising iterates a snapshot, so changes
// made during a raise take effect on the next one; a listener whose target is dead is skipped; one
// listener's fault never stops the others.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // target may be null for a free function (never skipped as dead).
  void subscribe(const Object* target, std::string operation, Handler handler) {
    listeners_.push_back(std::make_shared<Entry>(
        Entry{target ? target->objectId() : ObjectId{}, target != nullptr, std::move(operation), std::move(handler)}));
  }

  // Removes the most recently added listener with this key. Returns false when there was none.
  bool unsubscribe(const Object* target, const std::string& operation) {
    const ObjectId id = target ? target->objectId() : ObjectId{};
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
      if ((*it)->target == id && (*it)->operation == operation) {
        listeners_.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }

  // How many listeners have this key.
  int count(const Object* target, const std::string& operation) const {
    const ObjectId id = target ? target->objectId() : ObjectId{};
    int n = 0;
    for (const auto& e : listeners_) n += (e->target == id && e->operation == operation) ? 1 : 0;
    return n;
  }

  std::size_t size() const { return listeners_.size(); }
  bool empty() const { return listeners_.empty(); }
  void clear() { listeners_.clear(); }

  void raise(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& e : snapshot) {
      if (e->hasTarget && lookupObject(e->target) == nullptr) continue;
      runGuarded("event listener", e->operation, [&] { e->handler(args...); });
    }
  }

 private:
  struct Entry {
    ObjectId target;
    bool hasTarget;
    std::string operation;
    Handler handler;
  };
  std::vector<std::shared_ptr<Entry>> listeners_;
};

}  // namespace engine
