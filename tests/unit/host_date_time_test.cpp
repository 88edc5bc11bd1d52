// SPDX-License-Identifier: Apache-2.0
// The one --time text every front end reads and writes.
#include <gtest/gtest.h>

#include "host/platform/date_time.h"

namespace vorbix::host {
namespace {

TEST(HostDateTime, ReadsWhatTheRulesAllow) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  // A year divisible by 400 keeps its 29 February, so 2000 is read here, while 1900, divisible by
  // 100 but not by 400, is in the refused list below.
  const Case cases[] = {
      {"2026-01-01 00:00:00", {2026, 1, 1, 0, 0, 0}},
      {"2026-3-4 5:06:7", {2026, 3, 4, 5, 6, 7}},           // leading zeros optional
      {"2026-03-04T05:06:07", {2026, 3, 4, 5, 6, 7}},       // the ISO 8601 separator
      {"2000-02-29 23:59:59", {2000, 2, 29, 23, 59, 59}},   // a leap century
      {"1970-01-01 00:00:00", {1970, 1, 1, 0, 0, 0}},       // the first year
      {"9999-12-31 23:59:59", {9999, 12, 31, 23, 59, 59}},  // the last
  };
  for (const auto& c : cases) {
    const auto parsed = parse_date_time(c.text);
    // The result is empty on a refusal, so it is checked before it is dereferenced.
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(*parsed, c.expected) << c.text;
  }
}

TEST(HostDateTime, RefusesEverythingElse) {
  // Fields are not clamped or carried over: 24:00:00 does not become the next day, nor 31 April
  // the first of May. Text before or after the time, even one space, is refused as well.
  for (const char* text : {
           "1969-12-31 23:59:59",  "0000-01-01 00:00:00",  "10000-01-01 00:00:00",  // years
           "1900-02-29 00:00:00",  "2026-02-29 00:00:00",  "2026-04-31 00:00:00",   // dates
           "2026-13-01 00:00:00",  "2026-00-10 00:00:00",  "2026-01-00 00:00:00",
           "2026-01-01 24:00:00",  "2026-01-01 00:60:00",  "2026-01-01 00:00:60",  // times
           "2026-01-01",           "2026-01-01 00:00",     "26-01-01 00:00:00",    // layout
           "2026-001-01 00:00:00", "2026-01-01  00:00:00", "2026/01/01 00:00:00",
           " 2026-01-01 00:00:00", "2026-01-01 00:00:00 ", "2026-01-01 00:00:00Z",
           "2026-01-01 00:00:0.5", "2026-+1-01 00:00:00",  "",
       }) {
    EXPECT_FALSE(parse_date_time(text)) << text;
  }
}

TEST(HostDateTime, FormatsZeroPaddedAndReadsBackUnchanged) {
  const DateTime time{2026, 3, 4, 5, 6, 7};
  EXPECT_EQ(format_date_time(time), "2026-03-04 05:06:07");
  // Compared as an optional: an empty result is unequal to any time, so a failed parse fails the
  // test without being dereferenced.
  EXPECT_EQ(parse_date_time(format_date_time(time)), time);
}

}  // namespace
}  // namespace vorbix::host
