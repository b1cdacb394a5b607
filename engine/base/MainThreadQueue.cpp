/*
 * Collects callbacks under a mutex and runs them in batches.
 */
#include "engine/base/MainThreadQueue.h"

#include "engine/base/Guard.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> callback, std::string origin) {
  std::lock_guard lock(mutex_);
  items_.push_back(Item{std::move(callback), std::move(origin)});
}

void MainThreadQueue::drain() {
  std::vector<Item> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole list lets callbacks run unlocked: one that posts again does not deadlock,
    // and its callback waits for the next drain().
    batch.swap(items_);
  }
  for (auto& item : batch) runGuarded("main-thread callback", item.origin, item.callback);
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace engine
