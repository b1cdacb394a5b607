#include "engine/services/ads/AdWorker.h"

#include <limits>

#include "engine/base/MainThreadQueue.h"

namespace engine {

AdWorker::~AdWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void AdWorker::schedule(double dueAt, std::function<void()> completion) {
  scheduled_.emplace(std::make_pair(dueAt, sequence_++), std::move(completion));
}

double AdWorker::nextDue() const {
  return scheduled_.empty() ? std::numeric_limits<double>::infinity() : scheduled_.begin()->first.first;
}

std::thread::id AdWorker::workerId() const {
  std::lock_guard lock(mutex_);
  return workerId_;
}

void AdWorker::release(double now, MainThreadQueue& queue) {
  std::vector<std::function<void()>> due;
  while (!scheduled_.empty() && scheduled_.begin()->first.first <= now) {
    due.push_back(std::move(scheduled_.begin()->second));
    scheduled_.erase(scheduled_.begin());
  }
  if (due.empty()) return;
#ifdef __EMSCRIPTEN__
  // The page has no threads without cross-origin isolation: deliver inline, in the same due order.
  for (auto& completion : due) queue.post(std::move(completion), "ad network");
  return;
#endif
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  std::unique_lock lock(mutex_);
  batch_ = std::move(due);
  target_ = &queue;
  wake_.notify_one();
  // Waiting here keeps runs repeatable: everything due this frame is in the queue before the frame
  // goes on, never a frame later because the worker was slow to wake.
  done_.wait(lock, [this] { return batch_.empty(); });
  target_ = nullptr;
}

void AdWorker::run() {
  std::unique_lock lock(mutex_);
  workerId_ = std::this_thread::get_id();
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !batch_.empty(); });
    if (batch_.empty() && stop_) return;
    for (auto& completion : batch_) target_->post(std::move(completion), "ad network");
    batch_.clear();
    done_.notify_all();
  }
}

}  // namespace engine
