/*
 * Checks the tween system frame by frame: easing curves, moves and scales, delays, loops,
 * replacement, and the ways a tween can end. The fixture installs the system before it opens a
 * scene with two objects, and the tests start tweens, step whole frames of 1/60 s and compare
 * transforms with values worked out by hand. Completion callbacks mostly count calls, so a test
 * can tell a finished tween from one that was replaced or killed. The easing functions are tested
 * on their own without an engine, and the last test runs an engine that has no tween system.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/SceneTest.h"

using engine::Ease;
using engine::GameObject;
using engine::Scene;

namespace {

// One object "Box" at the origin; the engine steps 1/60 s frames.
class Tweens : public testing_support::SceneTest {
 public:
  // Owned by the scene; a test that opens another scene has to point this at the new object.
  GameObject* box = nullptr;
  GameObject* other = nullptr;

  Tweens() {
    engine::installTweens(engine());
    open([this](Scene& s) {
      box = &s.createObject("Box");
      other = &s.createObject("Other");
    });
  }
  // Dereferences the lookup without a check, which holds because the constructor has installed the
  // system.
  engine::TweenSystem& tweens() { return *engine().system<engine::TweenSystem>(); }
  glm::vec3 pos() const { return box->transform().position(); }
  glm::vec3 scale() const { return box->transform().localScale(); }
  void frames(int n) { step(n); }
};

// The tolerance absorbs the rounding that builds up when a tween's time is summed from many 1/60 s
// steps.
void expectVec(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndHasAName) {
  // Walks the enum by value, so it covers the whole list only while InOutBack is the last entry; a
  // curve added after it would go untested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBack); ++i) {
    const auto e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(engine::easeName(e)));
    EXPECT_FLOAT_EQ(engine::evaluateEase(e, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::evaluateEase(e, 1.0f), 1.0f);
    // Times outside 0 to 1 are clamped, so a late frame cannot push an object past its target.
    EXPECT_FLOAT_EQ(engine::evaluateEase(e, -3.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::evaluateEase(e, 4.0f), 1.0f);
    EXPECT_EQ(engine::easeFromName(engine::easeName(e)), e);
  }
  EXPECT_EQ(engine::easeFromName("wobble"), std::nullopt);
}

TEST(Easing, ShapesInBetween) {
  // Values follow from the formulas: OutQuad at 0.5 is 1 - 0.5² = 0.75, OutExpo is 1 - 2^-5 =
  // 0.96875, and OutSine at a third is sin(30°) = 0.5. The Back curves leave the unit range on
  // purpose: OutBack passes 1 by 0.0876975, and InBack dips below 0 by the same amount.
  const struct {
    Ease ease;
    float t;
    float value;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},  {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutSine, 0.5f, 0.5f}, {Ease::OutSine, 1.0f / 3.0f, 0.5f},
      {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InExpo, 0.5f, 0.03125f}, {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InBack, 0.5f, -0.0876975f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(engine::evaluateEase(c.ease, c.t), c.value, 1e-5f) << engine::easeName(c.ease) << " at " << c.t;
  }
}

TEST_F(Tweens, MoveReachesItsTargetOnTimeAndCompletesOnce) {
  int completed = 0;
  engine::tweenMove(*box, {10, 0, 0}, 1.0f, Ease::Linear).onComplete([&] { ++completed; });
  // At 60 frames a second a 1 s tween takes 60 frames: 30 give x = 5, the 59th must not complete
  // it, and the 60th must.
  frames(30);
  expectVec(pos(), {5, 0, 0});
  frames(29);
  EXPECT_EQ(completed, 0);
  frames(1);
  expectVec(pos(), {10, 0, 0});
  EXPECT_EQ(completed, 1);
  frames(60);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tweens().isTweening(*box));
}

TEST_F(Tweens, DefaultCurveIsOutQuad) {
  engine::tweenLocalMove(*box, {0, 8, 0}, 1.0f);
  // OutQuad is at 0.75 halfway through, so y is 0.75 * 8 = 6; a linear default would give 4.
  frames(30);
  expectVec(pos(), {0, 6, 0});
}

TEST_F(Tweens, ANewerMoveReplacesTheRunningOneFromWhereTheObjectIs) {
  int firstDone = 0, secondDone = 0, scaleDone = 0;
  engine::tweenMove(*box, {10, 0, 0}, 1.0f, Ease::Linear).onComplete([&] { ++firstDone; });
  engine::tweenScale(*box, {2, 2, 2}, 1.0f, Ease::Linear).onComplete([&] { ++scaleDone; });
  // Brings x to 5, which is where the replacing move has to start.
  frames(30);
  // A local move shares the position with a world move.
  auto second = engine::tweenLocalMove(*box, {5, 0, 10}, 1.0f, Ease::Linear).onComplete([&] { ++secondDone; });
  frames(30);
  // The new move runs from (5,0,0) to (5,0,10), so halfway z is 5 while x stays put. Had the first
  // move gone on, x would be heading for 10.
  expectVec(pos(), {5, 0, 5});
  // A scale tween does not share a property with the moves, so it survives the replacement and
  // ends at frame 60.
  EXPECT_EQ(scaleDone, 1);
  frames(30);
  expectVec(pos(), {5, 0, 10});
  frames(60);
  // A replaced tween is dropped without its completion callback, even long after its own end time
  // has passed.
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  EXPECT_FALSE(second.active());
}

TEST_F(Tweens, TimeScaleZeroFreezesScaledTweensOnly) {
  engine::tweenMove(*box, {10, 0, 0}, 1.0f, Ease::Linear);
  engine::tweenMove(*other, {10, 0, 0}, 1.0f, Ease::Linear).setUnscaledTime();
  // Set after both tweens have started, so the scale has to be read on each frame and not just at
  // the start.
  engine().time().setTimeScale(0.0f);
  frames(30);
  expectVec(pos(), {0, 0, 0});
  expectVec(other->transform().position(), {5, 0, 0});
  engine().time().setTimeScale(1.0f);
  // The scaled tween has now had 30 moving frames out of 60 and stands at 5; the unscaled one has
  // had all 60 and is done.
  frames(30);
  expectVec(pos(), {5, 0, 0});
  expectVec(other->transform().position(), {10, 0, 0});
}

TEST_F(Tweens, DelayWaitsThenStartsFromTheValueAtThatMoment) {
  engine::tweenMove(*box, {10, 0, 0}, 0.5f, Ease::Linear).setDelay(0.5f);
  frames(15);
  // Moves the box in the middle of the 30-frame delay. The tween must take its start value when
  // the delay ends, so it runs from 4 to 10 and passes 4 + 6/2 = 7 halfway.
  box->transform().setPosition({4, 0, 0});
  frames(15);
  expectVec(pos(), {4, 0, 0});
  frames(15);
  expectVec(pos(), {7, 0, 0});
  frames(15);
  expectVec(pos(), {10, 0, 0});
}

TEST_F(Tweens, LoopsRepeatRestartingOrYoyoing) {
  struct Case {
    const char* label;
    engine::LoopMode mode;
    // (frames stepped so far, expected x)
    std::vector<std::pair<int, float>> samples;
    int completedAfter;  // frames
  };
  // A cycle is 30 frames. Restart jumps back to 0, so frame 45 is the middle of the second cycle,
  // at 5. Yoyo turns round instead: 10 at frame 30, 0 at frame 60 and 10 again at frame 90. The
  // restart list has no sample at frame 30, the seam between 10 and 0.
  const std::vector<Case> cases = {
      {"restart twice", engine::LoopMode::Restart, {{15, 5}, {45, 5}, {60, 10}}, 60},
      {"yoyo three cycles", engine::LoopMode::Yoyo, {{15, 5}, {30, 10}, {45, 5}, {60, 0}, {75, 5}, {90, 10}}, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The case before leaves the box at 10, and a tween starts from wherever the object is.
    box->transform().setPosition({0, 0, 0});
    int completed = 0;
    const int cycles = c.mode == engine::LoopMode::Restart ? 2 : 3;
    engine::tweenMove(*box, {10, 0, 0}, 0.5f, Ease::Linear).setLoops(cycles, c.mode).onComplete([&] {
      ++completed;
    });
    int stepped = 0;
    for (const auto& [at, x] : c.samples) {
      // Sample times count from the start of the tween, so only the difference from the last
      // sample is stepped.
      frames(at - stepped);
      stepped = at;
      EXPECT_NEAR(pos().x, x, 1e-3f) << "after " << at << " frames";
      // Completion belongs to the last cycle; the ends of earlier cycles must not call it.
      EXPECT_EQ(completed, at >= c.completedAfter ? 1 : 0);
    }
    frames(60);
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(Tweens, AChainOfCompletionsPulsesOnTheBeat) {
  // Grow for 0.5 s, then shrink for 0.5 s, for ever: each tween starts in its predecessor's callback.
  std::function<void()> up, down;
  // Captures by reference because `down` is still empty here; it is read only when up() runs,
  // after both have been assigned. Both variables must stay alive for as long as the chain is
  // stepped.
  up = [&] { engine::tweenScale(*box, {2, 2, 2}, 0.5f).onComplete(down); };
  down = [&] { engine::tweenScale(*box, {1, 1, 1}, 0.5f).onComplete(up); };
  up();
  // Each tween lasts 30 frames. If a tween started from a callback lost even one frame, the scale
  // would fall short of its target at frame 60 and drift further on every later beat.
  const std::pair<int, float> beats[] = {{30, 2.0f}, {60, 1.0f}, {90, 2.0f}, {120, 1.0f}};
  int stepped = 0;
  for (const auto& [at, s] : beats) {
    frames(at - stepped);
    stepped = at;
    EXPECT_NEAR(scale().x, s, 1e-4f) << "after " << at << " frames";
  }
  EXPECT_TRUE(tweens().isTweening(*box));
}

TEST_F(Tweens, EndingsWithoutCompletion) {
  struct Case {
    const char* label;
    std::function<void(Tweens&, engine::TweenHandle&)> end;
  };
  const std::vector<Case> cases = {
      {"killed through its handle", [](Tweens&, engine::TweenHandle& h) { h.kill(); }},
      {"killed with its object's tweens", [](Tweens& t, engine::TweenHandle&) { engine::killTweens(*t.box); }},
      {"object destroyed", [](Tweens& t, engine::TweenHandle&) { engine::destroy(*t.box); }},
      {"infinite loop", [](Tweens&, engine::TweenHandle& h) { h.setLoops(engine::kInfiniteLoops); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Opens a new scene for each case, since one of them destroys the box.
    open([this](Scene& s) { box = &s.createObject("Box"); });
    int completed = 0;
    auto h = engine::tweenMove(*box, {10, 0, 0}, 0.5f, Ease::Linear).onComplete([&] { ++completed; });
    // Ten of the tween's 30 frames, so each ending hits a tween that is under way.
    frames(10);
    c.end(*this, h);
    frames(120);
    EXPECT_EQ(completed, 0);
    // A tween whose object has been destroyed must end quietly, without a logged fault.
    EXPECT_EQ(log().totalFaults(), 0u);
  }
  // The infinite loop is the last case, so its scene is still open here; a count of one also shows
  // that the other endings left nothing running.
  EXPECT_EQ(tweens().runningCount(), 1u);  // only the infinite loop
}

TEST_F(Tweens, AFailingCompletionIsLoggedAndOtherTweensGoOn) {
  // Throws at about frame 6, while the other tween still has most of its 30 frames to go.
  engine::tweenMove(*box, {1, 0, 0}, 0.1f).onComplete([] { throw std::runtime_error("callback broke"); });
  engine::tweenMove(*other, {3, 0, 0}, 0.5f, Ease::Linear);
  frames(30);
  EXPECT_TRUE(log().contains("callback broke"));
  expectVec(other->transform().position(), {3, 0, 0});
}

TEST(TweenWithoutSystem, IsALoggedErrorAndAnInertHandle) {
  // Declared before the engine that is given it, so it is destroyed after the engine.
  engine::Log log;
  log.setConsoleEnabled(false);
  engine::Engine eng({}, std::make_unique<engine::Prefs>(std::make_unique<engine::MemoryPrefsBackend>()),
                     engine::Services::simulated(1), log);
  GameObject* box = nullptr;
  eng.scenes().openNow("Bare", [&](Scene& s) { box = &s.createObject("Box"); });
  // The chained setDelay() shows that the handle returned without a system can still be configured
  // like a normal one.
  auto h = engine::tweenMove(*box, {1, 0, 0}, 0.1f).setDelay(1.0f);
  EXPECT_FALSE(h.active());
  EXPECT_TRUE(log.contains("no tween system"));
}
