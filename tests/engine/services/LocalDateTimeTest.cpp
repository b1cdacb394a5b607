/*
 * Checks the conversion between text and wall-clock moments in local time, and a clock that tests
 * can move by hand. Strict text must survive a round trip, looser spellings must come out in the
 * strict form, and the rest must be refused with an empty result. The clock test uses the same
 * conversions to set its start and to read the date after a day has passed.
 */
#include "engine/services/LocalDateTime.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/SimulatedWallClock.h"

using engine::formatLocalDateTime;
using engine::parseLocalDateTime;
using engine::WallTime;
using namespace std::chrono_literals;

namespace {

TEST(LocalDateTime, FixedFormReadsBackToTheSameSecond) {
  // Covers a leap day, year ends, the epoch and a moment just past what a signed 32-bit count of
  // seconds can hold in UTC.
  for (const char* text : {"2024-02-29 23:59:59", "2000-01-01 00:00:00", "1999-12-31 12:30:05", "2038-01-19 03:14:08",
                           "1970-01-01 00:00:00", "2199-12-31 23:59:59"}) {
    auto parsed = parseLocalDateTime(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(formatLocalDateTime(*parsed), text);
  }
  // And from a moment: formatting drops the fraction, parsing returns the whole second.
  WallTime now = std::chrono::system_clock::now();
  auto back = parseLocalDateTime(formatLocalDateTime(now));
  ASSERT_TRUE(back);
  // Uses floor to match the dropped fraction: a moment at 12.9 s comes back as 12 s, not 13 s.
  EXPECT_EQ(*back, std::chrono::floor<std::chrono::seconds>(now));
}

TEST(LocalDateTime, LenientFormsMeanTheSameMoment) {
  struct Case {
    const char* text;
    const char* canonical;
  };
  // The separator decides the order: slashes with the year last are month first, dots are day
  // first. With a PM mark 3 becomes 15, while 12 AM is 0 and 12 pm stays 12. Missing parts count
  // as zero, and a fraction is cut rather than rounded, so 59.750 stays 59.
  const Case cases[] = {
      {"2024/02/29 23:59:59", "2024-02-29 23:59:59"},
      {"2024-02-29T23:59:59", "2024-02-29 23:59:59"},
      {"02/29/2024 23:59:59", "2024-02-29 23:59:59"},
      {"2/9/2024 3:04:05 PM", "2024-02-09 15:04:05"},
      {"12/31/2024 12:00:00 AM", "2024-12-31 00:00:00"},
      {"12/31/2024 12:00:00 pm", "2024-12-31 12:00:00"},
      {"29.02.2024 23:59", "2024-02-29 23:59:00"},
      {"2024-02-29 23:59:59.750", "2024-02-29 23:59:59"},
      {"2024-2-9 7:05:00", "2024-02-09 07:05:00"},
      {"2024-02-29", "2024-02-29 00:00:00"},
      {"02/29/2024", "2024-02-29 00:00:00"},
      {"  2024-02-29 23:59:59  ", "2024-02-29 23:59:59"},
  };
  for (const Case& c : cases) {
    auto parsed = parseLocalDateTime(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(formatLocalDateTime(*parsed), c.canonical) << c.text;
  }
}

TEST(LocalDateTime, AnythingElseIsRefused) {
  // Besides dates and times that do not exist, such as 29 February 2023, this holds mixed
  // separators, a 12-hour mark on hour 0 or 13, one-digit minutes, two-digit years and trailing
  // text. The years 1899 and 2201 are refused although the dates are real.
  for (const char* text : {"", "   ", "garbage", "2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-00-10 00:00:00",
                           "2024-01-32 00:00:00", "2024-04-31", "2024-01-01 24:00:00", "2024-01-01 12:60:00",
                           "2024-01-01 12:00:60", "2024-01-01 13:00:00 PM", "2024-01-01 0:00:00 AM",
                           "2024-01-01 12:00:00 extra", "2024-01-01T", "2024-01-01 12", "2024-01-01 12:5", "1/2/24",
                           "2024/01-01", "01-02-2024", "99999-01-01", "1899-12-31 23:59:59", "2201-01-01",
                           "2024-01-01 12:00:00.", "12:00:00"}) {
    // The quotes make blank inputs visible in a failure message.
    EXPECT_FALSE(parseLocalDateTime(text)) << '"' << text << '"';
  }
}

TEST(SimulatedWallClock, MovesOnlyWhenAdvancedOrSet) {
  WallTime start = *parseLocalDateTime("2024-06-01 10:00:00");
  engine::SimulatedWallClock clock(start);
  EXPECT_EQ(clock.now(), start);
  // A step of 1/60 s is 16,666,666.67 ns. Cutting each step to whole nanoseconds would lose about
  // 400 ns over 600 steps and fail the exact comparison, so the remainder has to be carried over.
  for (int i = 0; i < 600; ++i) clock.advance(std::chrono::duration<double>(1.0 / 60.0));
  EXPECT_EQ(clock.now(), start + 10s) << "600 frames of 1/60 s are exactly ten seconds";
  clock.advance(std::chrono::hours(24));
  EXPECT_EQ(formatLocalDateTime(clock.now()), "2024-06-02 10:00:10");
  // Setting may move the clock backwards, here to before its own start.
  clock.set(start - 1h);
  EXPECT_EQ(clock.now(), start - 1h);
}

}  // namespace
