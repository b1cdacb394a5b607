#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;

// What a suspended routine waits for. The scheduler checks it once per frame.
struct RoutineWait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
  Kind kind = Kind::NextFrame;
  double seconds = 0.0;        // for GameSeconds / RealSeconds: how long, counted from the suspension
  double readyAt = 0.0;        // filled in by the scheduler when the routine suspends
  bool armed = false;          // readyAt has been computed
  std::function<bool()> until; // for Until
};

// A C++20 coroutine that the engine resumes between frames. Write a routine as a member returning
// Routine and start it on a host script: host.startRoutine(myRoutine()). It runs synchronously up to its
// first co_await and never resumes in the frame it suspended in.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Runs to the next suspension. Rethrows an exception the routine raised (the routine is then done).
  void resume() {
    handle_.resume();
    if (auto ex = std::exchange(handle_.promise().exception, nullptr)) std::rethrow_exception(ex);
  }
  RoutineWait& wait() { return handle_.promise().wait; }

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = std::move(wait);
    h.promise().wait.armed = false;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (stretched by the time scale; never ends at scale 0).
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
  return {RoutineWait{RoutineWait::Kind::GameSeconds, seconds, 0.0, false, {}}};
}

// Waits this many seconds of real time, whatever the time scale.
inline detail::WaitAwaiter WaitRealtime(double seconds) {
  return {RoutineWait{RoutineWait::Kind::RealSeconds, seconds, 0.0, false, {}}};
}

// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() { return {RoutineWait{}}; }

// Waits until the condition holds, checked once per frame. A condition already true does not suspend.
// Keep what the condition captures trivially destructible (plain pointers, Refs, numbers): g++ 12 can
// destroy the temporaries of a co_await expression twice, so a captured shared_ptr or string would be
// released twice. Hold the owner in the routine's frame and capture a pointer to it.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Until, 0.0, 0.0, false, condition};
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
