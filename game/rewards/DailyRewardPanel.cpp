/*
 * Drives the daily prize panel from two stored values, the last claim's day and its streak, read
 * afresh from the preferences whenever a rule is applied. Start checks the setup and opens the
 * gate for Update, which polls the clock and redraws when the timer text changes. A claim stores
 * the new state first, then records it, notifies listeners and redraws.
 */
#include "game/rewards/DailyRewardPanel.h"

#include <cstdio>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/LocalDateTime.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/PrefKeys.h"

namespace {
// Marks a missing key. Zero would not do, as it is a valid day number (1970-01-01).
constexpr int32_t kNoClaim = std::numeric_limits<int32_t>::min();
constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr double kTickSeconds = 0.25;

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->setActive(active);
}
}  // namespace

DailyRewardPanel::DailyRewardPanel() {
  defineOperation("claim", &DailyRewardPanel::claimOperation);
  defineOperation("showWindow", &DailyRewardPanel::showWindow);
  defineOperation("closeWindow", &DailyRewardPanel::closeWindow);
}

void DailyRewardPanel::Start() {
  if (prizes.size() != static_cast<std::size_t>(kDays)) {
    log().error("DailyRewardPanel: the calendar needs " + std::to_string(kDays) + " prizes, it has " +
                std::to_string(prizes.size()));
    return;
  }
  if (!window()) {
    log().error("DailyRewardPanel: the panel has no window (first child)");
    return;
  }
  if (!today()) {
    log().error("DailyRewardPanel: the wall clock cannot be read as a local date");
    return;
  }
  // Set only after all checks pass; until then Update does nothing, so a panel with a wrong setup
  // stays idle after its one error.
  initialized_ = true;
  settleFutureClaim();
  onInitialized.invoke();
  refreshDisplay();
}

void DailyRewardPanel::Update() {
  if (!initialized_) return;
  // Ticks the timer a few times a second; a new day makes the prize available without reopening the menu.
  const double now = time().unscaledTime();
  // Unscaled time keeps the timer running while the game is slowed or paused.
  if (now < nextTick_) return;
  nextTick_ = now + kTickSeconds;
  // Repeated on each tick because the clock can be set back while the panel is running.
  settleFutureClaim();
  const std::string line = timerLine();
  // The text changes once a second during the countdown and again when the prize becomes ready, so
  // most ticks at 0.25 s skip the redraw of the cards.
  if (line != lastTimerLine_) refreshDisplay();
}

engine::GameObject* DailyRewardPanel::window() const { return gameObject().child(0); }

void DailyRewardPanel::showWindow() {
  if (engine::GameObject* w = window()) w->setActive(true);
}

void DailyRewardPanel::closeWindow() {
  if (engine::GameObject* w = window()) w->setActive(false);
}

std::optional<int32_t> DailyRewardPanel::today() const {
  const auto& clock = services().wallClock;
  if (!clock) return std::nullopt;
  return localDayNumber(clock->now());
}

void DailyRewardPanel::settleFutureClaim() {
  const auto day = today();
  DailyRewardState state = loadState();
  // Nothing is written unless the day moved, so the warning appears once per correction and not on
  // each tick.
  if (!day || !state.settleFutureClaim(*day)) return;
  log().warn("DailyRewardPanel: the last claim is dated after today (the clock moved back); it counts as today's");
  prefs().setInt(PrefKeys::DailyRewardLastClaimDay, *state.lastClaimDay);
}

DailyRewardState DailyRewardPanel::loadState() const {
  DailyRewardState state;
  const int32_t last = prefs().getInt(PrefKeys::DailyRewardLastClaimDay, kNoClaim);
  if (last != kNoClaim) state.lastClaimDay = last;
  state.streak = prefs().getInt(PrefKeys::DailyRewardStreak, 0);
  return state;
}

bool DailyRewardPanel::isPrizeAvailable() const {
  const auto day = today();
  return day && loadState().canClaim(*day);
}

int DailyRewardPanel::currentDay() const {
  const auto day = today();
  return day ? loadState().dayToClaim(*day) : 1;
}

int32_t DailyRewardPanel::prizeOfDay(int day) const {
  // Days count from 1 and the list from 0; a day outside the list pays 0.
  if (day < 1 || day > static_cast<int>(prizes.size())) return 0;
  return prizes[static_cast<std::size_t>(day - 1)];
}

void DailyRewardPanel::claimOperation() { claim(); }

bool DailyRewardPanel::claim() {
  const auto day = today();
  if (!day) {
    log().error("DailyRewardPanel: no claim: the wall clock cannot be read as a local date");
    return false;
  }
  // Must precede loadState, so that the check below works on the corrected day.
  settleFutureClaim();
  const DailyRewardState state = loadState();
  if (!state.canClaim(*day)) {
    log().warn("DailyRewardPanel: today's prize is already claimed");
    return false;
  }
  // The streak stored is the calendar day just paid: after day 3 yesterday, this claim pays and
  // stores 4.
  const int claimed = state.dayToClaim(*day);
  prefs().setInt(PrefKeys::DailyRewardLastClaimDay, *day);
  prefs().setInt(PrefKeys::DailyRewardStreak, claimed);
  engine().transcript().record("daily_reward", {{"day", claimed}, {"amount", prizeOfDay(claimed)}});
  // Runs after both values are stored, so a listener asking isPrizeAvailable already sees today as
  // claimed.
  onClaimed.invoke(claimed);
  refreshDisplay();
  return true;
}

std::string DailyRewardPanel::timerLine() const {
  if (isPrizeAvailable()) return "Your prize is ready!";
  const auto& clock = services().wallClock;
  const std::string now = clock ? engine::formatLocalDateTime(clock->now()) : std::string();
  // The full "YYYY-MM-DD HH:MM:SS" has 19 characters; anything shorter would break the fixed
  // offsets below.
  if (now.size() < 19) return "";
  const int seconds = std::stoi(now.substr(11, 2)) * 3600 + std::stoi(now.substr(14, 2)) * 60 + std::stoi(now.substr(17, 2));
  // At 22:30:15, 81015 seconds have passed and 5385 are left, shown as 01:29:45.
  const int left = kSecondsPerDay - seconds;
  char text[48];
  std::snprintf(text, sizeof text, "Next prize in %02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60);
  return text;
}

void DailyRewardPanel::refreshDisplay() {
  const bool available = isPrizeAvailable();
  const int current = currentDay();
  // With day 3 claimed today, current is 3 and days 1 to 3 carry the claimed mark; before that
  // claim only days 1 and 2 do.
  for (std::size_t i = 0; i < days.size(); ++i) {
    const int day = static_cast<int>(i) + 1;
    const DayCard& card = days[i];
    if (engine::Text* t = card.prizeText.get()) t->text = std::to_string(prizeOfDay(day));
    // Days before the current one are claimed in this week; the current one too once claimed today.
    setActive(card.claimedMark, day < current || (day == current && !available));
    setActive(card.todayMark, day == current);
  }
  if (engine::Button* b = claimButton.get()) b->setInteractable(available);
  // Remembered here so that Update can tell when the shown text is out of date.
  lastTimerLine_ = timerLine();
  if (engine::Text* t = timerText.get()) t->text = lastTimerLine_;
}
