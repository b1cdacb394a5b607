/*
 * Turns a moment into a local day number and applies the claim rules to such numbers, so that
 * "yesterday" is plain integer arithmetic across month and year ends.
 */
#include "game/rewards/DailyRewardCalendar.h"

#include <string>

#include "engine/services/LocalDateTime.h"

namespace {

constexpr int32_t kDaysInCalendar = 7;

// Days since 1970-01-01 of a proleptic Gregorian date.
int32_t daysFromCivil(int32_t y, int32_t m, int32_t d) {
  // January and February count as the end of the previous year, which puts the leap day last.
  y -= m <= 2 ? 1 : 0;
  const int32_t era = (y >= 0 ? y : y - 399) / 400;
  const int32_t yoe = y - era * 400;
  const int32_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int32_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01: era 4 and doe 135080 give 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

}  // namespace

std::optional<int32_t> localDayNumber(engine::WallTime t) {
  // The local date as the rest of the game writes it, "YYYY-MM-DD HH:MM:SS".
  const std::string text = engine::formatLocalDateTime(t);
  if (text.size() < 10) return std::nullopt;
  try {
    const int32_t y = std::stoi(text.substr(0, 4));
    const int32_t m = std::stoi(text.substr(5, 2));
    const int32_t d = std::stoi(text.substr(8, 2));
    return daysFromCivil(y, m, d);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool DailyRewardState::canClaim(int32_t today) const { return !lastClaimDay || today > *lastClaimDay; }

bool DailyRewardState::settleFutureClaim(int32_t today) {
  if (!lastClaimDay || *lastClaimDay <= today) return false;
  lastClaimDay = today;
  return true;
}

int32_t DailyRewardState::dayToClaim(int32_t today) const {
  if (!lastClaimDay) return 1;
  // A stored streak outside 1 to 7 falls back to day 1.
  if (today <= *lastClaimDay) return streak < 1 || streak > kDaysInCalendar ? 1 : streak;
  // Streak 3 claimed yesterday gives 4; streak 7 or a missed day falls through to 1.
  if (today == *lastClaimDay + 1 && streak >= 1 && streak < kDaysInCalendar) return streak + 1;
  return 1;
}
