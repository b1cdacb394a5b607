/*
 * Tests the daily reward at two levels: the day and streak rules by direct calls with plain day
 * numbers, then the claim window inside the real main menu. The menu tests set the wall clock,
 * open the menu, press the claim button and read back coins, texts and prefs. A restart() stands
 * for a new run of the game, and the claim day and streak reach that run through the prefs. Date
 * and name have to be set before openMenu(), since opening the menu decides which window shows.
 */
#include <optional>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/rewards/DailyRewardCalendar.h"
#include "game/rewards/DailyRewardPanel.h"
#include "tests/game/frontend/MenuRig.h"

namespace {

using frontend_test::MenuTest;

TEST(DailyRewardCalendar, OneClaimPerDayAndTheStreakRunsOverSevenDays) {
  struct Case {
    const char* what;
    std::optional<int32_t> lastClaimDay;
    int32_t streak;
    int32_t today;
    bool claimable;
    // Expected dayToClaim(): the next day of the streak while a claim is open, otherwise the day
    // already claimed. Streak 3 claimed on day 99 gives 4 on day 100, but claimed on day 100 it
    // still gives 3.
    int32_t day;
  };
  const Case cases[] = {
      {"never claimed", std::nullopt, 0, 100, true, 1},
      {"claimed today", 100, 3, 100, false, 3},
      {"claimed yesterday", 99, 3, 100, true, 4},
      {"day 7 yesterday starts a new week", 99, 7, 100, true, 1},
      {"a day missed resets the streak", 98, 5, 100, true, 1},
      {"clock set back before the claim", 105, 4, 100, false, 4},
      {"stored streak out of range", 99, 42, 100, true, 1},
  };
  for (const Case& c : cases) {
    DailyRewardState state{c.lastClaimDay, c.streak};
    EXPECT_EQ(state.canClaim(c.today), c.claimable) << c.what;
    EXPECT_EQ(state.dayToClaim(c.today), c.day) << c.what;
  }
}

// The two times lie two minutes apart, 23:59 on 31 December and 00:01 on 1 January, yet their day
// numbers must differ by exactly 1. Counting elapsed 24-hour spans would give 0.
TEST(DailyRewardCalendar, LocalDaysFollowTheCalendarAcrossMonthAndYearEnds) {
  std::tm a{};
  a.tm_year = 2026 - 1900;
  a.tm_mon = 11;
  a.tm_mday = 31;
  a.tm_hour = 23;
  a.tm_min = 59;
  // A negative value lets mktime work out whether daylight saving applies on that date.
  a.tm_isdst = -1;
  std::tm b = a;
  b.tm_year = 2027 - 1900;
  b.tm_mon = 0;
  b.tm_mday = 1;
  b.tm_hour = 0;
  b.tm_min = 1;
  const auto dayA = localDayNumber(std::chrono::system_clock::from_time_t(std::mktime(&a)));
  const auto dayB = localDayNumber(std::chrono::system_clock::from_time_t(std::mktime(&b)));
  // Both results are optionals, so they are checked before being dereferenced below.
  ASSERT_TRUE(dayA && dayB);
  EXPECT_EQ(*dayB - *dayA, 1);
}

class DailyRewardTest : public MenuTest {
 protected:
  // The stored name has to be there first: without one the menu shows the avatar popup instead of
  // the reward window.
  void openNamedMenuOn(int day) {
    prefs().setString("text", "Ann");
    setDate(2026, 3, day);
    openMenu();
  }
};

TEST_F(DailyRewardTest, AClaimPaysTheDayOnceAndTheNextDayPaysTheNext) {
  openNamedMenuOn(10);
  // A prize waits, so the window opens by itself for a named player.
  ASSERT_TRUE(shown("DailyRewardWindow"));
  const int before = coins();
  ASSERT_TRUE(press("ClaimDailyRewardButton"));
  EXPECT_EQ(coins(), before + 50);
  EXPECT_EQ(text("MainCoinsText"), std::to_string(before + 50));
  EXPECT_EQ(text("DailyRewardPopupText"), "You got 50 Cash!");
  EXPECT_FALSE(engine::buttonInteractable(engine(), "ClaimDailyRewardButton").value());
  // Calls the panel directly, past the disabled button, so the refusal has to come from claim()
  // itself.
  EXPECT_FALSE(engine().findObjectOfType<DailyRewardPanel>()->claim());
  EXPECT_EQ(coins(), before + 50);

  // Same day after a restart: the window stays shut and nothing more is paid.
  restart();
  setDate(2026, 3, 10);
  openMenu();
  EXPECT_FALSE(shown("DailyRewardWindow"));

  restart();
  setDate(2026, 3, 11);
  openMenu();
  ASSERT_TRUE(shown("DailyRewardWindow"));
  ASSERT_TRUE(press("ClaimDailyRewardButton"));
  // Day 1 paid 50 and day 2 adds 75, both counted from the balance before the first claim.
  EXPECT_EQ(coins(), before + 50 + 75);
  EXPECT_EQ(prefs().getInt("DailyRewardStreak", 0), 2);
}

TEST_F(DailyRewardTest, MidnightWithTheMenuOpenBringsTheNextPrize) {
  openNamedMenuOn(12);
  ASSERT_TRUE(press("ClaimDailyRewardButton"));
  EXPECT_NE(text("DailyRewardTimerText").find("Next prize in"), std::string::npos);
  setDate(2026, 3, 13);
  stepSeconds(1.0);
  EXPECT_TRUE(engine::buttonInteractable(engine(), "ClaimDailyRewardButton").value());
  EXPECT_EQ(text("DailyRewardTimerText"), "Your prize is ready!");
}

// A claim on the 20th at noon, then the clock jumps. A day that reads as the claim's day or earlier pays
// nothing (no second claim by moving the clock back), but the wait never outlasts the next day: a claim
// dated in the future counts as today's and is stored so.
TEST_F(DailyRewardTest, AfterAClockJumpTheNextPrizeComesByTheFollowingDay) {
  using std::chrono::hours;
  struct Case {
    const char* what;
    hours jump;
    bool prizeAtOnce;
    int32_t streakAtOnce;  // when a prize waits at once
    // Streak stored by the claim made 24 hours after the jumped-to time. A year on, the missed
    // days reset the streak to 1 at once, so this is 2; after a jump back the first claim still
    // counts, which also gives 2.
    int32_t streakDayAfter;
  };
  const Case cases[] = {
      {"4 hours on", hours(4), false, 0, 2},
      {"a day on", hours(24), true, 2, 3},
      {"a year on", hours(24 * 365), true, 1, 2},
      {"3 days back", hours(-24 * 3), false, 0, 2},
      {"a year back after the claim", hours(-24 * 365), false, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one fixture, so the previous row's claim and streak must go before the first
    // claim here.
    prefs().deleteAll();
    openNamedMenuOn(20);
    ASSERT_TRUE(press("ClaimDailyRewardButton"));
    const engine::WallTime claimed = wallClock().now();
    // Balance after the latest successful claim; it moves up below when the jump itself opens a
    // prize.
    int paid = coins();

    restart();
    wallClock().set(claimed + c.jump);
    openMenu();
    EXPECT_EQ(shown("DailyRewardWindow"), c.prizeAtOnce);
    if (c.prizeAtOnce) {
      ASSERT_TRUE(press("ClaimDailyRewardButton"));
      EXPECT_EQ(prefs().getInt("DailyRewardStreak", 0), c.streakAtOnce);
      paid = coins();
    } else {
      EXPECT_FALSE(engine().findObjectOfType<DailyRewardPanel>()->claim());
      EXPECT_EQ(coins(), paid);
    }

    restart();
    wallClock().set(claimed + c.jump + hours(24));
    openMenu();
    ASSERT_TRUE(shown("DailyRewardWindow"));
    ASSERT_TRUE(press("ClaimDailyRewardButton"));
    // Only a rise is checked, because the amount depends on the streak day, which differs by row.
    EXPECT_GT(coins(), paid);
    EXPECT_EQ(prefs().getInt("DailyRewardStreak", 0), c.streakDayAfter);
    restart();
  }
}

TEST_F(DailyRewardTest, ADayWithoutAPrizePaysNothingAndSaysSo) {
  prefs().setInt("DailyRewardStreak", 5);
  // The streak of 5 and the 5th of the month are unrelated. With the claim day put at yesterday,
  // the day to claim is 6, which has no prize.
  openNamedMenuOn(5);
  // Claimed day 5 yesterday.
  prefs().setInt("DailyRewardLastClaimDay",
                 *localDayNumber(wallClock().now()) - 1);
  const int before = coins();
  // Returns true although no coins follow: the day counts as claimed. Day 1 would pay 50, so the
  // unchanged balance also shows that claim() goes by the claim day stored after the menu opened.
  ASSERT_TRUE(engine().findObjectOfType<DailyRewardPanel>()->claim());
  step();
  EXPECT_EQ(coins(), before);
  EXPECT_EQ(text("DailyRewardPopupText"), "You got Cash!");
}

TEST_F(DailyRewardTest, WithoutANameTheWindowWaitsForTheProfile) {
  setDate(2026, 3, 1);
  openMenu();
  EXPECT_TRUE(shown("AvatarPopup"));
  EXPECT_FALSE(shown("DailyRewardWindow"));
}

}  // namespace

namespace {

// The cards say what the player has: today's is claimed only once claimed, and the wait reads as a clock.
TEST_F(DailyRewardTest, TodaysCardIsClaimedOnlyOnceClaimedAndTheWaitReadsAsAClock) {
  // Nothing is stored yet, so the first card is today's whatever the date.
  openNamedMenuOn(14);
  ASSERT_TRUE(shown("DailyRewardWindow"));
  EXPECT_TRUE(shown("DailyRewardDay1Today"));
  EXPECT_FALSE(shown("DailyRewardDay1Claimed"));
  ASSERT_TRUE(press("ClaimDailyRewardButton"));
  EXPECT_TRUE(shown("DailyRewardDay1Claimed"));
  EXPECT_FALSE(shown("DailyRewardDay2Claimed"));
  const std::string wait = text("DailyRewardTimerText");
  // Minutes and seconds must stay within 00 to 59, and each part keeps its leading zero.
  EXPECT_TRUE(std::regex_match(wait, std::regex(R"(Next prize in \d\d:[0-5]\d:[0-5]\d)"))) << wait;
}

}  // namespace
