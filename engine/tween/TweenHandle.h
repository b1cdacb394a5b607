#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
struct TweenState;
}

// How a looping tween repeats: Restart jumps back to the start value; Yoyo plays every second cycle
// backwards (a pulse).
enum class LoopMode { Restart, Yoyo };

// Loop count meaning "for ever".
inline constexpr int kInfiniteLoops = -1;

// A handle to a running tween. Setters apply to a tween that has not finished; call them right after
// starting the tween. A default handle, or one whose tween has ended, does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

  // Waits this long (on the tween's clock) before moving; the start value is read when the wait ends.
  TweenHandle& setDelay(float seconds);
  // Plays `cycles` times in all (kInfiniteLoops: for ever). Usually 1.
  TweenHandle& setLoops(int cycles, LoopMode mode = LoopMode::Restart);
  TweenHandle& setEase(Ease ease);
  // Runs on real time, so the tween moves while the time scale is 0. Usually scaled game time.
  TweenHandle& setUnscaledTime(bool unscaled = true);
  // Runs once when the tween has played all its cycles, inside the fault guard. Never runs for an
  // infinite loop, a killed or replaced tween, or a tween whose object was destroyed.
  TweenHandle& onComplete(std::function<void()> callback);

  // Stops the tween where it is, without its completion callback.
  void kill();
  // True while the tween waits or moves.
  bool active() const;

 private:
  std::weak_ptr<detail::TweenState> state_;
};

}  // namespace engine
