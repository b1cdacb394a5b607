#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class MainThreadQueue;

// The delivery thread of a simulated ad network. The main thread schedules each completion for a moment
// of simulated time; once the main thread reports that this moment has passed (release), the worker
// thread posts the completion to the main-thread queue. release waits until the worker has posted
// everything due, so results arrive at the same frame in every run with the same inputs. The thread
// starts with the first completion it has to post and is joined on destruction. The web build has no
// thread: release posts the due completions itself.
class AdWorker {
 public:
  AdWorker() = default;
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  // Main thread: `completion` is to run on the main thread once simulated time reaches dueAt. Equal
  // moments keep the order they were scheduled in.
  void schedule(double dueAt, std::function<void()> completion);
  // Main thread: hands every completion due by `now` to the worker thread, which posts them in due
  // order to `queue`; returns once they are posted.
  void release(double now, MainThreadQueue& queue);
  // Completions not yet due.
  std::size_t scheduled() const { return scheduled_.size(); }
  // Moment of the next completion; infinity when none.
  double nextDue() const;
  // The worker thread's id once it has started (tests check who posted).
  std::thread::id workerId() const;

 private:
  void run();

  // Main thread only.
  std::map<std::pair<double, uint64_t>, std::function<void()>> scheduled_;
  uint64_t sequence_ = 0;

  // Shared with the worker thread, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::function<void()>> batch_;
  MainThreadQueue* target_ = nullptr;
  bool stop_ = false;
  std::thread::id workerId_;
  std::thread thread_;
};

}  // namespace engine
