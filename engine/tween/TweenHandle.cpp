/*
 * Edits a running tween through a weak pointer to its state. Each setter locks the pointer and
 * changes nothing once the tween is finished or gone, so chained calls on a dead handle do
 * nothing.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>

#include "engine/tween/TweenState.h"

namespace engine {

TweenHandle& TweenHandle::setDelay(float seconds) {
  if (auto s = state_.lock(); s && !s->finished) s->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
  return *this;
}

TweenHandle& TweenHandle::setLoops(int cycles, LoopMode mode) {
  if (auto s = state_.lock(); s && !s->finished) {
    // A negative count loops for ever; 0 plays once.
    s->cycles = cycles < 0 ? kInfiniteLoops : (cycles == 0 ? 1 : cycles);
    s->loopMode = mode;
  }
  return *this;
}

TweenHandle& TweenHandle::setEase(Ease ease) {
  if (auto s = state_.lock(); s && !s->finished) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::setUnscaledTime(bool unscaled) {
  if (auto s = state_.lock(); s && !s->finished) s->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  if (auto s = state_.lock(); s && !s->finished) s->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::kill() {
  // Only marks the tween; TweenSystem::run drops it from the list after its pass.
  if (auto s = state_.lock()) s->finished = true;
}

bool TweenHandle::active() const {
  auto s = state_.lock();
  return s && !s->finished;
}

}  // namespace engine
