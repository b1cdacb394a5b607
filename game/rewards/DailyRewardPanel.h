#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/event/UiEvent.h"
#include "game/rewards/DailyRewardCalendar.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// A seven-day calendar of prizes, one claim per local calendar day by the wall-clock service. The claim
// state lives in the prefs store under PrefKeys::DailyRewardLastClaimDay and DailyRewardStreak; nothing
// else reads them. The panel's first child is its window. The game hooks in twice: onInitialized (after a clean set-up, to
// decide whether the window shows) and onClaimed (to pay the prize of the claimed day).
class DailyRewardPanel : public engine::Script {
 public:
  static constexpr int kDays = 7;

  // What one day of the calendar shows.
  struct DayCard {
    engine::Ref<engine::Text> prizeText;
    // Shown once the day is claimed in the running week.
    engine::Ref<engine::GameObject> claimedMark;
    // Shown on the day a claim pays now (or paid today).
    engine::Ref<engine::GameObject> todayMark;
  };

  DailyRewardPanel();

  // Prize of day d at element d - 1; exactly kDays entries (set-up fails otherwise). 0 pays nothing.
  std::vector<int32_t> prizes;
  // The window opens at start even without a prize waiting.
  bool keepOpen = false;
  std::vector<DayCard> days;
  engine::Ref<engine::Button> claimButton;
  // "Next prize in HH:MM:SS", or that the prize is ready.
  engine::Ref<engine::Text> timerText;
  // Shown by the game's claim hook.
  engine::Ref<engine::GameObject> rewardPopup;
  engine::Ref<engine::Image> rewardPopupImage;
  engine::Ref<engine::Text> rewardPopupText;

  // After a set-up without an error, before the panel scrolls to today and starts ticking.
  engine::UiEvent<> onInitialized;
  // After a claim is stored, with the claimed day (1 to 7).
  engine::UiEvent<int> onClaimed;

  void Start() override;
  void Update() override;

  // The window: the panel's first child (nullptr without children).
  engine::GameObject* window() const;
  void showWindow();
  void closeWindow();
  // A prize may be claimed now.
  bool isPrizeAvailable() const;
  // The day a claim now pays (or today's, already claimed).
  int currentDay() const;
  // Prize of day d (1 to 7); 0 outside the calendar.
  int32_t prizeOfDay(int day) const;
  // Claims today's prize: stores the claim, then raises onClaimed. False (logged, nothing stored) when
  // no prize waits or the clock cannot be read.
  bool claim();
  // Writes prizes, marks, the claim button and the timer.
  void refreshDisplay();
  bool initialized() const { return initialized_; }

 private:
  void claimOperation();
  std::optional<int32_t> today() const;
  DailyRewardState loadState() const;
  // Stores a last claim dated after today as today's (see DailyRewardState::settleFutureClaim).
  void settleFutureClaim();
  std::string timerLine() const;

  bool initialized_ = false;
  std::string lastTimerLine_;
  double nextTick_ = 0.0;
};
