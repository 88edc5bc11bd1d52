/*
 * Turns text into a checked calendar date and back, and moves a date on by a number of seconds.
 * Parsing peels the fields off the front of the text one after another and checks their ranges
 * afterwards, so text with the right layout but no real day still yields nothing. Moving on goes
 * through a count of days since 1970-01-01: the date becomes seconds, the sum is split again, and
 * month ends and leap years need no case of their own.
 */
#include "host/platform/date_time.h"

#include <cstdio>

namespace vorbix::host {
namespace {

constexpr int kFirstYear = 1970;
constexpr int kLastYear = 9999;

bool is_leap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must already be 1 to 12: it indexes the table unchecked.
int days_in_month(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : kDays[month - 1];
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Reads `min_digits` to `max_digits` digits from the front of `text` into
// `value`, then one of `separators`; with no separators, the text must end.
bool take_field(std::string_view& text, std::size_t min_digits, std::size_t max_digits,
                std::string_view separators, int& value) {
  std::size_t digits = 0;
  value = 0;
  while (digits < text.size() && digits < max_digits && is_digit(text[digits])) {
    value = value * 10 + (text[digits] - '0');
    ++digits;
  }
  if (digits < min_digits) return false;
  text.remove_prefix(digits);
  if (separators.empty()) return text.empty();
  if (text.empty() || separators.find(text.front()) == std::string_view::npos) return false;
  text.remove_prefix(1);
  return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back
// (H. Hinnant's civil calendar algorithms).
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
  // Years run from March here, so the leap day comes last and shifts no other month; 1970-01-01 is
  // day 306 of year 1969.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civil_from_days(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp is 0 for March and 11 for February, so 10 becomes 1, January.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

}  // namespace

std::optional<DateTime> parse_date_time(std::string_view text) {
  DateTime t;
  // Each call continues where the one before stopped: "2026-3-4 5:06:07" is "3-4 5:06:07" after
  // the year.
  if (!take_field(text, 4, 4, "-", t.year) || !take_field(text, 1, 2, "-", t.month) ||
      !take_field(text, 1, 2, " T", t.day) || !take_field(text, 1, 2, ":", t.hour) ||
      !take_field(text, 1, 2, ":", t.minute) || !take_field(text, 1, 2, "", t.second)) {
    return std::nullopt;
  }
  // The month's range must be tested before days_in_month is called with it.
  if (t.year < kFirstYear || t.year > kLastYear || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > days_in_month(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

std::string format_date_time(const DateTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

DateTime add_seconds(const DateTime& start, uint64_t seconds) {
  const int64_t start_seconds = days_from_civil(start.year, start.month, start.day) * 86400 +
                                start.hour * 3600 + start.minute * 60 + start.second;
  const int64_t total = start_seconds + static_cast<int64_t>(seconds);
  int64_t days = total / 86400;
  int64_t rest = total % 86400;
  // Division truncates towards zero, so a total before 1970 needs a borrowed day: -1 becomes day
  // -1, second 86399.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  DateTime out;
  civil_from_days(days, out.year, out.month, out.day);
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest / 60 % 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}

}  // namespace vorbix::host
