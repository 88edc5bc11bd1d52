/*
 * Runs the host platform's timers and clock on virtual time, which the tests move with advance().
 * The vm_ calls take no platform argument, so a Platform is kept alive while they are made. The
 * timer callbacks append to one file-level log, which the fixture empties for each test, and the
 * firing tests compare it with exact lists of id and time. The clock test uses no timers and
 * builds a new Platform for each start date.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/platform/platform.h"
#include "tests/unit/host_test_support.h"

namespace vorbix::host {
namespace {

// (timer id, virtual time) of every firing.
std::vector<std::pair<int32_t, uint64_t>> fired;
// The fixture does not reset this, so a test that uses deleting_timer sets it before time moves.
// Ids start at 0, so -1 names no timer.
int32_t victim = -1;

// The time is read inside the callback, so the log shows when the firing was due (100) and not the
// time advance() is heading for (650).
void on_timer(int32_t id) {
  fired.emplace_back(id, Platform::current().elapsed_ms());
}

void deleting_timer(int32_t id) {
  on_timer(id);
  vm_delete_timer(victim);
}

class HostTimers : public ::testing::Test {
 protected:
  HostTimers() { fired.clear(); }
  Platform host_{Config{}};
};

TEST_F(HostTimers, FireInTimeOrderRepeatingAndTiesInCreationOrder) {
  const int32_t slow = vm_create_timer(300, on_timer);
  const int32_t fast = vm_create_timer(100, on_timer);
  const int32_t tie = vm_create_timer(300, on_timer);
  EXPECT_EQ(slow, 0);  // ids start at 0
  EXPECT_EQ(fast, 1);
  EXPECT_EQ(tie, 2);
  EXPECT_EQ(host_.next_due_in_ms(), 100u);
  // All three are due at 300. The fast timer was set for 300 only after it fired at 200, yet it
  // fires between the other two: ties go by creation, not by when the due time was set.
  host_.advance(650);
  EXPECT_EQ(fired, (std::vector<std::pair<int32_t, uint64_t>>{{fast, 100},
                                                              {fast, 200},
                                                              {slow, 300},
                                                              {fast, 300},
                                                              {tie, 300},
                                                              {fast, 400},
                                                              {fast, 500},
                                                              {slow, 600},
                                                              {fast, 600},
                                                              {tie, 600}}));
  EXPECT_EQ(host_.elapsed_ms(), 650u);
  EXPECT_EQ(host_.next_due_in_ms(), 50u);
}

TEST_F(HostTimers, ADeletedTimerNeverFiresEvenWhenDueInTheSameStep) {
  // The deleter is created first, so at 100 it runs before the victim. Created the other way
  // round, the victim would log a firing at 100.
  const int32_t deleter = vm_create_timer(100, deleting_timer);
  victim = vm_create_timer(100, on_timer);
  host_.advance(1000);
  EXPECT_EQ(fired, (std::vector<std::pair<int32_t, uint64_t>>{{deleter, 100},
                                                              {deleter, 200},
                                                              {deleter, 300},
                                                              {deleter, 400},
                                                              {deleter, 500},
                                                              {deleter, 600},
                                                              {deleter, 700},
                                                              {deleter, 800},
                                                              {deleter, 900},
                                                              {deleter, 1000}}));
  EXPECT_EQ(host_.stats().timers, 1);
  EXPECT_EQ(vm_delete_timer(deleter), 0);
  EXPECT_LT(vm_delete_timer(deleter), 0);  // gone already
  EXPECT_LT(vm_delete_timer(12345), 0);
  EXPECT_EQ(host_.next_due_in_ms(), std::nullopt);
}

TEST_F(HostTimers, RefusesAZeroPeriodAndNeverReusesIds) {
  EXPECT_LT(vm_create_timer(0, on_timer), 0);
  const int32_t first = vm_create_timer(10, on_timer);
  vm_delete_timer(first);
  EXPECT_NE(vm_create_timer(10, on_timer), first);
}

TEST_F(HostTimers, RefusesTheNthTimerAskedForOnceAndOnlyIt) {
  // The count starts here: the second request from now fails, and the third succeeds again.
  host_.refuse_timer(2);
  EXPECT_GE(vm_create_timer(10, on_timer), 0);
  EXPECT_LT(vm_create_timer(10, on_timer), 0);
  EXPECT_GE(vm_create_timer(10, on_timer), 0);
  EXPECT_EQ(host_.stats().timers, 2);
}

TEST(HostClock, GetTimeAddsElapsedTimeWithCalendarArithmetic) {
  struct Case {
    DateTime start;
    uint64_t elapsed_ms;
    vm_time_t expected;
  };
  // Part seconds are dropped, so 1999 ms adds 1 s. In the last row, 30 days from 31 January pass
  // the 28 days of February 2026 and end on 2 March; 30ull keeps the product, 2,592,000,000, from
  // overflowing an int.
  const Case cases[] = {
      {{2026, 1, 1, 0, 0, 0}, 0, {2026, 1, 1, 0, 0, 0}},
      {{2026, 1, 1, 0, 0, 0}, 1999, {2026, 1, 1, 0, 0, 1}},
      {{2024, 2, 28, 23, 59, 59}, 1000, {2024, 2, 29, 0, 0, 0}},  // leap year
      {{2100, 2, 28, 23, 59, 59}, 1000, {2100, 3, 1, 0, 0, 0}},   // century, not leap
      {{2000, 2, 28, 23, 59, 59}, 1000, {2000, 2, 29, 0, 0, 0}},  // 400th year, leap
      {{2026, 12, 31, 23, 59, 30}, 45000, {2027, 1, 1, 0, 0, 15}},
      {{2026, 1, 31, 12, 0, 0}, 30ull * 86400 * 1000, {2026, 3, 2, 12, 0, 0}},
  };
  for (const auto& c : cases) {
    Config config;
    config.start_time = c.start;
    Platform host(config);
    host.advance(c.elapsed_ms);
    vm_time_t now{};
    ASSERT_EQ(vm_get_time(&now), 0);
    EXPECT_EQ((std::vector<int32_t>{now.year, now.mon, now.day, now.hour, now.min, now.sec}),
              (std::vector<int32_t>{c.expected.year, c.expected.mon, c.expected.day,
                                    c.expected.hour, c.expected.min, c.expected.sec}))
        << "from " << c.start.year << "-" << c.start.month << "-" << c.start.day << " + "
        << c.elapsed_ms << " ms";
  }
}

}  // namespace
}  // namespace vorbix::host
