#pragma once

#include <cstdint>
#include <optional>

#include "engine/services/WallClock.h"

// Local calendar day of a moment: days since 1970-01-01 in the device's local date. nullopt when the
// system cannot convert the moment.
std::optional<int32_t> localDayNumber(engine::WallTime t);

// The claim rule of a seven-day prize calendar, one claim per local calendar day. `lastClaimDay` is the
// local day of the last claim (nullopt before the first), `streak` the calendar day (1 to 7) that claim
// paid. Pure: the panel feeds it from its stored keys and the wall clock.
struct DailyRewardState {
  std::optional<int32_t> lastClaimDay;
  int32_t streak = 0;

  // A prize waits today: the last claim was on an earlier day.
  bool canClaim(int32_t today) const;
  // A last claim on a day after today (the clock was ahead then, or is set back now) counts as a claim
  // today, so the next prize comes tomorrow rather than after the clock catches up. True when it moved;
  // the caller stores the moved day.
  bool settleFutureClaim(int32_t today);
  // The calendar day (1 to 7) that a claim today pays: the day after the last one when the last claim
  // was yesterday (after day 7 the week starts again), otherwise day 1. The day already claimed when
  // the clock reads the claim's day or earlier.
  int32_t dayToClaim(int32_t today) const;
};
