#include <chrono>
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/services/LocalDateTime.h"
#include "game/rewards/TimerForSpin.h"
#include "tests/game/rewards/RewardsRig.h"

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// "YYYY-MM-DD HH:MM:SS".
bool inFixedForm(const std::string& text) {
  const std::string pattern = "dddd-dd-dd dd:dd:dd";
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

class FreeSpinTimerTest : public RewardsRig {
 protected:
  TimerForSpin& timer() { return *engine().find("FortuneWheelPanel")->getComponent<TimerForSpin>(); }
  std::string storedStamp() {
    auto stored = prefsBackend().loadAll();
    auto it = stored.find("Timer");
    return it == stored.end() ? "" : std::get<std::string>(it->second);
  }
  // A new run on an empty store at kStart.
  void freshInstall() {
    AdsManager::rewardedCompleted.clear();
    AdsManager::rewardedNotCompleted.clear();
    restart();
    prefs().deleteAll();
    prefs().flush();
    setClock(kStart);
  }
  // First run: the wheel panel is opened, and a spin's end restarts the cooldown at kStart.
  void cooldownStartedAtStart() {
    openMenu();
    openWheel();
    timer().ResetTimer();
  }
};

TEST_F(FreeSpinTimerTest, CooldownRunsAcrossARestartOnTheWallClock) {
  struct Case {
    const char* name;
    engine::WallTime restartAt;
    bool free;
    const char* line;
  };
  const Case cases[] = {
      {"10 minutes later", kStart + minutes(10), false, "Next Free Spin: 0:20:00"},
      {"one second before the end", kStart + minutes(30) - seconds(1), false, "Next Free Spin: 0:00:01"},
      {"at the end", kStart + minutes(30), true, nullptr},
      {"a day later", kStart + hours(24), true, nullptr},
      // The stored stamp lies in the future: it counts as now, a full cooldown and no more.
      {"clock set back two weeks", kStart - hours(24 * 14), false, "Next Free Spin: 0:30:00"},
  };
  for (const Case& c : cases) {
    cooldownStartedAtStart();
    restartAt(c.restartAt);
    openWheel();
    EXPECT_EQ(spinUsable(), c.free) << c.name;
    EXPECT_EQ(shown("FreeSpinText"), c.free) << c.name;
    EXPECT_EQ(shown("SpinTimerText"), !c.free) << c.name;
    if (c.line) {
      EXPECT_EQ(text("SpinTimerText"), c.line) << c.name;
    }
    if (!c.free) {
      // The wait never outlasts one cooldown from now.
      setClock(c.restartAt + minutes(30));
      step();
      EXPECT_TRUE(spinUsable()) << c.name;
    }
    freshInstall();
  }
}

// After any clock jump the wait is at most one cooldown from the first start after it, and stays so over
// the starts that follow: a stamp in the future counts as now once, and is stored so.
TEST_F(FreeSpinTimerTest, AfterAClockJumpTheSpinIsFreeOneCooldownLaterAtTheLatest) {
  struct Case {
    const char* name;
    engine::WallTime cooldownFrom;
    engine::WallTime jumpTo;
    bool freeAtOnce;
  };
  const Case cases[] = {
      {"4 hours on", kStart, kStart + hours(4), true},
      {"a day on", kStart, kStart + hours(24), true},
      {"a year on", kStart, kStart + hours(24 * 365), true},
      {"3 days back", kStart, kStart - hours(24 * 3), false},
      {"a year ahead, then back", kStart + hours(24 * 365), kStart, false},
  };
  for (const Case& c : cases) {
    setClock(c.cooldownFrom);
    cooldownStartedAtStart();
    restartAt(c.jumpTo);
    openWheel();
    EXPECT_EQ(spinUsable(), c.freeAtOnce) << c.name;
    // A closed panel stores nothing at quit: only the stamp stored on opening carries over.
    ASSERT_TRUE(press("CloseWheelButton")) << c.name;
    step();
    restartAt(c.jumpTo + minutes(30));
    openWheel();
    EXPECT_TRUE(spinUsable()) << c.name;
    freshInstall();
  }
}

TEST_F(FreeSpinTimerTest, StampIsCommittedAtOnceInOneFixedForm) {
  openMenu();
  openWheel();
  // A fresh install starts its first cooldown when the panel opens, and keeps it.
  EXPECT_EQ(storedStamp(), engine::formatLocalDateTime(kStart));
  setClock(kStart + minutes(50));
  step();
  ASSERT_TRUE(spinUsable());
  timer().ResetTimer();
  EXPECT_EQ(storedStamp(), "2026-03-10 12:50:00");
  EXPECT_TRUE(inFixedForm(storedStamp())) << storedStamp();
}

TEST_F(FreeSpinTimerTest, UnusedFreeSpinSurvivesARestartAndAUsedOneIsNotHandedBack) {
  openMenu();
  openWheel();
  setClock(kStart + minutes(31));
  step();
  ASSERT_TRUE(spinUsable());
  // Became free and was not used: still free after a restart a minute later, and after one with the
  // clock set back two weeks.
  restartAt(kStart + minutes(32));
  openWheel();
  EXPECT_TRUE(spinUsable());
  restartAt(kStart - hours(24 * 14));
  openWheel();
  EXPECT_TRUE(spinUsable());
  restartAt(kStart + minutes(32));
  openWheel();

  // Used: closing and opening the panel again keeps it locked, with its countdown running.
  timer().ResetTimer();
  ASSERT_TRUE(press("CloseWheelButton"));
  step();
  setClock(kStart + minutes(42));
  openWheel();
  EXPECT_FALSE(spinUsable());
  EXPECT_EQ(text("SpinTimerText"), "Next Free Spin: 0:20:00");
}

TEST_F(FreeSpinTimerTest, UnreadableStampMakesTheSpinFreeAndLenientFormsAreRead) {
  struct Case {
    const char* stored;
    bool free;
  };
  const Case cases[] = {
      {"not a date", true},
      {"2026/03/10 11:50", false},  // 10 minutes old: 20 minutes left
      {"03/10/2026 11:20:00 AM", true},
  };
  for (const Case& c : cases) {
    prefs().setString("Timer", c.stored);
    prefs().flush();
    openMenu();
    openWheel();
    EXPECT_EQ(spinUsable(), c.free) << c.stored;
    if (!c.free) {
      EXPECT_EQ(text("SpinTimerCountdown"), "0:20:00") << c.stored;
    }
    freshInstall();
  }
}

TEST_F(FreeSpinTimerTest, CountdownFollowsTheWallClockNotGameTimeAndShowsTotalHours) {
  content.freeSpin = {26, 0, 0};
  openMenu();
  openWheel();
  EXPECT_EQ(text("SpinTimerText"), "Next Free Spin: 26:00:00");
  engine().time().setTimeScale(0.0f);
  stepSeconds(1.0);
  EXPECT_EQ(text("SpinTimerCountdown"), "25:59:59");
  setClock(kStart + hours(26));
  step();
  EXPECT_TRUE(spinUsable());
  EXPECT_TRUE(shown("FreeSpinHint"));
  EXPECT_FALSE(shown("SpinLaterText"));
}

}  // namespace
