#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Guard.h"

namespace engine {

// A UI event: the listeners set up by the scene builder first, then those added at run time, invoked in
// that order. One listener's fault never stops the others.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Scene-set listener (the builder's wiring).
  void addSceneListener(Listener listener) { sceneListeners_.push_back(std::move(listener)); }
  // Run-time listener, called after every scene-set one.
  void addListener(Listener listener) { runtimeListeners_.push_back(std::move(listener)); }
  void removeAllListeners() { runtimeListeners_.clear(); }
  bool empty() const { return sceneListeners_.empty() && runtimeListeners_.empty(); }
  std::size_t listenerCount() const { return sceneListeners_.size() + runtimeListeners_.size(); }

  // Name used in fault reports.
  void setOwnerName(std::string name) { ownerName_ = std::move(name); }

  void invoke(Args... args) const {
    // Copies so that a listener adding listeners does not disturb this call.
    auto scene = sceneListeners_;
    auto runtime = runtimeListeners_;
    for (auto& l : scene) runGuarded("UI event listener", ownerName_, [&] { l(args...); });
    for (auto& l : runtime) runGuarded("UI event listener", ownerName_, [&] { l(args...); });
  }

 private:
  std::vector<Listener> sceneListeners_;
  std::vector<Listener> runtimeListeners_;
  std::string ownerName_ = "ui event";
};

}  // namespace engine
