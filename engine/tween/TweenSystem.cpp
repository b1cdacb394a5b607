/*
 * Steps tweens once per frame and writes the eased values to their objects' transforms. A tween
 * first uses up its delay, then reads its start value, then plays its cycles. Starting, killing
 * and finishing meet in the shared finished flag: code sets it at any time, and only the end of a
 * pass removes entries, so the list may hold finished tweens that queries must skip.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenState.h"

namespace engine {

namespace {

// Frames of a float delta may sum to a hair under a whole duration.
constexpr double kTimeSlack = 1e-6;

// World and local position count as one channel because both write the object's position and would
// fight over it.
bool sameChannel(TweenProperty a, TweenProperty b) {
  const bool aMoves = a != TweenProperty::LocalScale;
  const bool bMoves = b != TweenProperty::LocalScale;
  return aMoves == bMoves;
}

glm::vec3 read(const GameObject& o, TweenProperty p) {
  switch (p) {
    case TweenProperty::WorldPosition: return o.transform().position();
    case TweenProperty::LocalPosition: return o.transform().localPosition();
    case TweenProperty::LocalScale: return o.transform().localScale();
  }
  return glm::vec3(0.0f);
}

void write(GameObject& o, TweenProperty p, glm::vec3 v) {
  switch (p) {
    case TweenProperty::WorldPosition: o.transform().setPosition(v); break;
    case TweenProperty::LocalPosition: o.transform().setLocalPosition(v); break;
    case TweenProperty::LocalScale: o.transform().setLocalScale(v); break;
  }
}

// Value at progress p of the current cycle; a Yoyo tween's odd cycles run backwards.
glm::vec3 valueAt(const detail::TweenState& t, double p) {
  const bool backwards = t.loopMode == LoopMode::Yoyo && (t.cycle % 2 == 1);
  const float progress = static_cast<float>(backwards ? 1.0 - p : p);
  const float e = evaluateEase(t.ease, progress);
  return t.from + (t.to - t.from) * e;
}

}  // namespace

void TweenSystem::run(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Tweens) return;
  // Tweens started by completion callbacks join the list but wait for the next frame.
  const auto snapshot = tweens_;
  for (const auto& t : snapshot) {
    // Checked at each tween's turn, because a completion callback earlier in this pass may have
    // killed it.
    if (!t->finished) advance(*t, engine);
  }
  std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

void TweenSystem::advance(detail::TweenState& t, Engine& engine) {
  GameObject* o = t.object.get();
  if (!o) {
    t.finished = true;
    return;
  }
  double dt = t.unscaled ? engine.time().unscaledDeltaTime() : engine.time().deltaTime();
  if (t.waited < t.delay) {
    // Time left over from the wait goes into the motion. With a delay of 0.05 and frames of 0.04,
    // the first frame only waits; the second needs 0.01 and moves the tween by the other 0.03.
    const double need = t.delay - t.waited;
    if (dt + kTimeSlack < need) {
      t.waited += dt;
      return;
    }
    t.waited = t.delay;
    dt = std::max(0.0, dt - need);
  }
  if (!t.started) {
    t.from = read(*o, t.property);
    t.started = true;
  }
  t.elapsed += dt;
  // One long frame can finish several cycles: a duration of 0.1 with 0.25 elapsed passes two and
  // leaves 0.05 in the third. A zero duration always enters the loop and returns from it, so the
  // division below never sees 0.
  while (t.duration <= 0.0 || t.elapsed + kTimeSlack >= t.duration) {
    const bool last = t.cycles != kInfiniteLoops && t.cycle + 1 >= t.cycles;
    if (last) {
      // Lands exactly on the end of the cycle. For a Yoyo tween with an even cycle count that is
      // the start value.
      write(*o, t.property, valueAt(t, 1.0));
      t.finished = true;
      // The flag is set before the callback runs, so the handle already reads as inactive there
      // and a new tween can be started on the same object.
      if (auto done = std::move(t.onComplete)) runGuarded("tween completion", t.objectName, done);
      return;
    }
    if (t.duration <= 0.0) {
      // A zero-length loop lands on its end value once per frame.
      write(*o, t.property, valueAt(t, 1.0));
      ++t.cycle;
      return;
    }
    // The slack can end a cycle slightly early, which would leave a tiny negative time.
    t.elapsed = std::max(0.0, t.elapsed - t.duration);
    ++t.cycle;
  }
  write(*o, t.property, valueAt(t, t.elapsed / t.duration));
}

TweenHandle TweenSystem::start(GameObject& object, TweenProperty property, glm::vec3 target, float seconds,
                               Ease ease) {
  for (const auto& t : tweens_) {
    if (!t->finished && t->object.id() == object.objectId() && sameChannel(t->property, property)) t->finished = true;
  }
  auto t = std::make_shared<detail::TweenState>();
  t->object = Ref<GameObject>(object);
  t->objectName = object.name();
  t->property = property;
  t->to = target;
  // NaN and infinite lengths are treated like 0, so the tween lands at the next pass.
  t->duration = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
  t->ease = ease;
  tweens_.push_back(t);
  return TweenHandle(t);
}

void TweenSystem::killAll(const GameObject& object) {
  for (const auto& t : tweens_) {
    if (t->object.id() == object.objectId()) t->finished = true;
  }
}

bool TweenSystem::isTweening(const GameObject& object) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return !t->finished && t->object.id() == object.objectId(); });
}

std::size_t TweenSystem::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished; }));
}

TweenSystem& installTweens(Engine& engine) {
  if (auto* existing = engine.system<TweenSystem>()) return *existing;
  return engine.addSystem(std::make_unique<TweenSystem>());
}

}  // namespace engine
