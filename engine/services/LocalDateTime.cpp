#include "engine/services/LocalDateTime.h"

#include <cctype>
#include <ctime>

namespace engine {
namespace {

// Years that every clock involved can hold (system_clock counts nanoseconds in 64 bits).
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2200;

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Reads text left to right; every read either consumes what it wants or leaves the position alone.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ == text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }

  // Up to maxDigits decimal digits; the count read goes to digits (0 when there is no number).
  std::optional<int> number(int maxDigits, int& digits) {
    int value = 0;
    digits = 0;
    while (!atEnd() && std::isdigit(static_cast<unsigned char>(peek())) && digits < maxDigits) {
      value = value * 10 + (text_[pos_++] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
  }

  bool take(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }

  int skipSpaces() {
    int n = 0;
    while (!atEnd() && std::isspace(static_cast<unsigned char>(peek()))) ++pos_, ++n;
    return n;
  }

  // Case-insensitive match of word, consumed when it matches.
  bool takeWord(std::string_view word) {
    if (text_.size() - pos_ < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (std::toupper(static_cast<unsigned char>(text_[pos_ + i])) != word[i]) return false;
    }
    pos_ += word.size();
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

struct Fields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

bool readDate(Cursor& in, Fields& f) {
  int d1 = 0, d2 = 0, d3 = 0;
  auto a = in.number(4, d1);
  if (!a) return false;
  char sep = in.peek();
  if (sep != '-' && sep != '/' && sep != '.') return false;
  in.take(sep);
  auto b = in.number(2, d2);
  if (!b || !in.take(sep)) return false;
  auto c = in.number(4, d3);
  if (!c) return false;
  if (d1 == 4 && d3 <= 2) {
    f.year = *a, f.month = *b, f.day = *c;
  } else if (d1 <= 2 && d3 == 4 && sep == '/') {
    f.month = *a, f.day = *b, f.year = *c;
  } else if (d1 <= 2 && d3 == 4 && sep == '.') {
    f.day = *a, f.month = *b, f.year = *c;
  } else {
    // Two-digit years and day-month-year with dashes are too ambiguous to guess.
    return false;
  }
  return true;
}

bool readTime(Cursor& in, Fields& f) {
  int digits = 0;
  auto h = in.number(2, digits);
  if (!h || !in.take(':')) return false;
  auto m = in.number(2, digits);
  if (!m || digits != 2) return false;
  f.hour = *h;
  f.minute = *m;
  if (in.take(':')) {
    auto s = in.number(2, digits);
    if (!s || digits != 2) return false;
    f.second = *s;
    // A fraction of a second is allowed and dropped.
    if (in.take('.') || in.take(',')) {
      if (!in.number(9, digits)) return false;
    }
  }
  Cursor before = in;
  in.skipSpaces();
  bool pm = in.takeWord("PM");
  bool am = !pm && in.takeWord("AM");
  if (!am && !pm) {
    in = before;
    return true;
  }
  if (f.hour < 1 || f.hour > 12) return false;
  f.hour = f.hour % 12 + (pm ? 12 : 0);
  return true;
}

bool valid(const Fields& f) {
  return f.year >= kFirstYear && f.year <= kLastYear && f.month >= 1 && f.month <= 12 && f.day >= 1 &&
         f.day <= daysInMonth(f.year, f.month) && f.hour >= 0 && f.hour <= 23 && f.minute >= 0 && f.minute <= 59 &&
         f.second >= 0 && f.second <= 59;
}

}  // namespace

std::string formatLocalDateTime(WallTime t) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return "";
  char text[64];
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) return "";
  return text;
}

std::optional<WallTime> parseLocalDateTime(std::string_view text) {
  Cursor in(text);
  in.skipSpaces();
  Fields f;
  if (!readDate(in, f)) return std::nullopt;
  bool timeFollows = in.take('T') || (in.skipSpaces() > 0 && !in.atEnd());
  if (timeFollows && !readTime(in, f)) return std::nullopt;
  in.skipSpaces();
  if (!in.atEnd() || !valid(f)) return std::nullopt;

  std::tm local{};
  local.tm_year = f.year - 1900;
  local.tm_mon = f.month - 1;
  local.tm_mday = f.day;
  local.tm_hour = f.hour;
  local.tm_min = f.minute;
  local.tm_sec = f.second;
  local.tm_isdst = -1;  // let the time zone say whether summer time applies on that date
  local.tm_wday = -1;
  std::time_t seconds = std::mktime(&local);
  // -1 is also a real moment (one second before 1970 UTC); mktime fills tm_wday only on success.
  if (seconds == static_cast<std::time_t>(-1) && local.tm_wday < 0) return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace engine
