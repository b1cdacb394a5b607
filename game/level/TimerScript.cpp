#include "game/level/TimerScript.h"

#include <cmath>
#include <cstdio>

#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/level/LevelModel_Handler.h"

bool TimerScript::canRunTimer = false;

namespace {
constexpr float kReviveSeconds = 30.0f;
constexpr float kRedBelowSeconds = 10.0f;
constexpr float kTimeOutAt = 0.5f;
}  // namespace

TimerScript::TimerScript() {
  defineRoutine("StartCoundownTimer", &TimerScript::StartCoundownTimer);
  defineOperation("Revive", &TimerScript::Revive);
}

TimerScript::CycleMark::CycleMark(TimerScript& timer) : timer_(timer) { ++timer.liveCycles_; }

TimerScript::CycleMark::~CycleMark() {
  if (TimerScript* t = timer_.get()) --t->liveCycles_;
}

void TimerScript::Start() { startRoutine(waitForLevel()); }

engine::Routine TimerScript::waitForLevel() {
  co_await engine::WaitUntil([] { return static_cast<bool>(GameplayScript_Handler::instance); });
  co_await engine::WaitUntil([] {
    GameplayScript_Handler* gp = GameplayScript_Handler::instance.get();
    return gp && gp->currentLevelModel;
  });
  if (levelIsTimed()) startRoutine(StartCoundownTimer());
}

bool TimerScript::levelIsTimed() const {
  GameplayScript_Handler* gp = GameplayScript_Handler::instance.get();
  LevelModel_Handler* model = gp ? gp->currentLevelModel.get() : nullptr;
  return model && model->isTimeBasedLevel;
}

engine::Routine TimerScript::StartCoundownTimer() {
  CycleMark mark(*this);
  // Held by the objective panel of the first levels, and while the player has no controls (cut scene,
  // objective panel), so the allotted time is all playing time.
  co_await engine::WaitUntil([] {
    const GameplayScript_Handler* gp = GameplayScript_Handler::instance.get();
    return !canRunTimer && (!gp || gp->playerHasControls());
  });
  if (stopTimer) co_return;
  time -= Script::time().deltaTime();
  co_await engine::WaitForSeconds(0.01);
  if (timerText) {
    timerText->text = timeLabel(time);
    timerText->color = time < kRedBelowSeconds ? glm::vec4(1.0f, 0.0f, 0.0f, 1.0f) : glm::vec4(1.0f);
  }
  if (time <= kTimeOutAt && !stopTimer && levelIsTimed()) {
    stopTimer = true;
    if (GameplayScript_Handler* gp = GameplayScript_Handler::instance.get()) gp->levelFail_CompleteStatusEvent(false);
  }
  startRoutine(StartCoundownTimer());
}

void TimerScript::Revive() {
  if (!levelIsTimed()) return;
  time = kReviveSeconds;
  stopTimer = false;
  // A chain still alive picks the new time up; starting another would count down twice as fast.
  if (liveCycles_ == 0) startRoutine(StartCoundownTimer());
}

std::string TimerScript::timeLabel(float seconds) {
  // Round once, then split: 119.6 s reads 02:00, never 01:60. A countdown never shows less than zero.
  long long whole = std::llround(static_cast<double>(seconds));
  if (whole < 0) whole = 0;
  char buf[48];
  std::snprintf(buf, sizeof buf, "Time: %02lld:%02lld", whole / 60, whole % 60);
  return buf;
}
