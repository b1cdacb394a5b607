#include "game/rewards/TimerForSpin.h"

#include <cstdio>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/LocalDateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/SharedPref.h"

std::chrono::seconds TimerForSpin::nextFreeTurn{0};

namespace {

constexpr const char* kLongAgo = "2000-01-01 00:00:00";

void showText(const engine::Ref<engine::Text>& text, bool shown) {
  if (text) text->gameObject().setActive(shown);
}

void showObject(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

TimerForSpin::TimerForSpin() {
  defineOperation("ActivateFreeSpin", &TimerForSpin::ActivateFreeSpin);
  defineOperation("ResetTimer", &TimerForSpin::ResetTimer);
}

engine::WallTime TimerForSpin::now() const {
  const auto& clock = services().wallClock;
  return clock ? clock->now() : std::chrono::system_clock::now();
}

void TimerForSpin::OnEnable() {
  nextFreeTurn = std::chrono::hours(time.hour) + std::chrono::minutes(time.min) + std::chrono::seconds(time.sec);
  available_ = false;
  readStamp();
  if (spinItBtn) spinItBtn->setInteractable(false);
  showText(timerText2, false);
  showText(timerText3, false);
  showObject(claimAfterSOmeTime, true);
  showText(SpinLater, true);
  // The countdown decides on its first frame whether the spin is free; it only runs while its line is
  // shown, so a panel opened again after a spin or a free spin must show it.
  showText(timerText, true);
  showText(timerText1, true);
}

void TimerForSpin::readStamp() {
  const engine::WallTime current = now();
  const std::string text = prefs().getString(SharedPref::Timer, "");
  if (text.empty()) {
    // Fresh install: the first cooldown starts now, and is kept so that opening the panel again goes on
    // with it instead of starting another.
    timeStamp = current;
    storeStamp();
    return;
  }
  if (auto parsed = engine::parseLocalDateTime(text)) {
    timeStamp = *parsed;
  } else {
    log().warn("TimerForSpin: unreadable \"Timer\" stamp '" + text + "'; the free spin counts as due");
    timeStamp = current - nextFreeTurn;
  }
  settleFutureStamp(current);
}

void TimerForSpin::settleFutureStamp(engine::WallTime current) {
  // A stamp ahead of the clock means the clock was ahead when it was written, or is set back now: the
  // cooldown counts from now, once, and is stored so, so the next start does not begin it again.
  if (timeStamp <= current) return;
  timeStamp = current;
  storeStamp();
}

void TimerForSpin::Update() {
  if (!timerText || !timerText->gameObject().activeSelf()) return;
  try {
    const engine::WallTime current = now();
    settleFutureStamp(current);
    remainingTime = nextFreeTurn - (current - timeStamp);
    const std::string shown = formatRemaining(remainingTime);
    timerText->text = "Next Free Spin: " + shown;
    if (timerText1) timerText1->text = shown;
    if (remainingTime <= std::chrono::system_clock::duration::zero()) ActivateFreeSpin();
  } catch (const std::exception& e) {
    log().error(std::string("TimerForSpin: countdown failed: ") + e.what());
    ActivateFreeSpin();
  }
}

std::string TimerForSpin::formatRemaining(std::chrono::system_clock::duration remaining) {
  // Rounded up: the line never reads 0:00:00 while the spin is still locked.
  long long total = std::chrono::ceil<std::chrono::seconds>(remaining).count();
  if (total < 0) total = 0;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
  return buffer;
}

void TimerForSpin::ActivateFreeSpin() {
  timeStamp = now();
  available_ = true;
  showText(timerText, false);
  showText(timerText1, false);
  showText(timerText2, true);
  showText(timerText3, true);
  showObject(claimAfterSOmeTime, false);
  showText(SpinLater, false);
  if (spinItBtn) spinItBtn->setInteractable(true);
  storeStamp();
}

void TimerForSpin::ResetTimer() {
  remainingTime = std::chrono::system_clock::duration::zero();
  available_ = false;
  showCooldownWidgets();
  timeStamp = now();
  storeStamp();
}

void TimerForSpin::showCooldownWidgets() {
  showText(timerText, true);
  showText(timerText1, true);
  showText(timerText2, false);
  showText(timerText3, false);
  showObject(claimAfterSOmeTime, true);
  showText(SpinLater, true);
}

void TimerForSpin::storeStamp() {
  // An available spin is kept as a cooldown that ended long ago, so a restart still offers it whatever
  // the cooldown's length and wherever the clock has been set since.
  const std::string text = available_ ? std::string(kLongAgo) : engine::formatLocalDateTime(timeStamp);
  if (text.empty()) {
    log().error("TimerForSpin: the free-spin stamp cannot be written as local time");
    return;
  }
  prefs().setString(SharedPref::Timer, text);
  prefs().flush();
}

void TimerForSpin::OnApplicationPause(bool paused) {
  if (paused) storeStamp();
}

void TimerForSpin::OnApplicationQuit() { storeStamp(); }
