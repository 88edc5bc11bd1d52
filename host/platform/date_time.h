// SPDX-License-Identifier: Apache-2.0
// The phone's local date and time, and the one way every front end writes
// and reads it (the `--time` option, a recording's header, the web page's
// address).
//
// The text is "YYYY-MM-DD HH:MM:SS":
//   - the year has four digits, 1970 to 9999 (a handset's clock starts at
//     1970; earlier dates are typos, not phones);
//   - month, day, hour, minute and second have one or two digits, so
//     "2026-3-4 5:06:07" reads as "2026-03-04 05:06:07";
//   - one space or one `T` (as in ISO 8601) separates the date from the time;
//   - the date is a real Gregorian date, the hour 0-23, minute and second
//     0-59; nothing else may precede or follow (no blanks, zone or fraction).
// The formatter always writes the zero-padded, space-separated form, which
// the parser reads back unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorbix::host {

struct DateTime {
  int year = 2026;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const DateTime&) const = default;
};

// The layout as help texts show it.
inline constexpr const char* kDateTimeLayout = "\"YYYY-MM-DD HH:MM:SS\"";

// Nullopt for any text outside the rules above.
std::optional<DateTime> parse_date_time(std::string_view text);
std::string format_date_time(const DateTime& time);

// `start` moved on by `seconds`, with real calendar arithmetic (leap years).
DateTime add_seconds(const DateTime& start, uint64_t seconds);

}  // namespace vorbix::host
