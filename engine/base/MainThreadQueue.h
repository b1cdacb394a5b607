#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Callbacks posted by any thread (ad network workers) and run on the main thread at step 2 of the
// frame, each inside the fault guard.
class MainThreadQueue {
 public:
  // Thread-safe. `origin` names the poster in fault reports.
  void post(std::function<void()> callback, std::string origin = "posted callback");
  // Main thread: runs everything posted before this call, in posting order.
  void drain();
  std::size_t pending() const;

 private:
  struct Item {
    std::function<void()> callback;
    std::string origin;
  };
  mutable std::mutex mutex_;
  std::vector<Item> items_;
};

}  // namespace engine
