/*
 * Checks how the platform passes events to an application: one callback at a time, in the order
 * raised, and none after the application exits. The fixture's entry point registers plain
 * functions as callbacks; each adds a line to a shared list, and the fixture's tests drive the
 * host and compare the list. Tests that look past start-up launch first and then clear the list.
 * The tests at the end build a platform of their own and check what reaches the log and the trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/platform/platform.h"
#include "tests/unit/host_test_support.h"

namespace vorbix::host {
namespace {

std::vector<std::string> seen;
bool inside = false;
Platform* platform = nullptr;

void record(const std::string& what) {
  EXPECT_FALSE(inside) << what << " delivered inside another callback";
  seen.push_back(what);
}

void on_sysevt(int32_t message, int32_t param) {
  record("sys " + std::to_string(message) + " " + std::to_string(param));
}

// A key press makes the "front end" feed two more events from inside the
// callback, as a re-entrant front end might; they must wait their turn.
void on_key(int32_t event, int32_t code) {
  // Recorded before the flag is set, since record() itself fails while inside is true.
  record("key " + std::to_string(event) + " " + std::to_string(code));
  inside = true;
  if (code == VM_KEY_OK) {
    platform->pen_event(VM_PEN_EVENT_PRESSED, 1, 2);
    platform->system_event(VM_SYSEVT_HIDDEN);
  }
  if (code == VM_KEY_RIGHT_SOFTKEY) vm_exit_app();
  inside = false;
}

void on_pen(int32_t event, int32_t x, int32_t y) {
  record("pen " + std::to_string(event) + " " + std::to_string(x) + " " + std::to_string(y));
}

void on_timer(int32_t id) {
  record("timer " + std::to_string(id));
}

class HostEvents : public ::testing::Test {
 protected:
  HostEvents() {
    seen.clear();
    // Read at launch, so a test may still replace it after the fixture is built.
    test::app_main = [] {
      record("main");
      vm_reg_sysevt_callback(on_sysevt);
      vm_reg_keyboard_callback(on_key);
      vm_reg_pen_callback(on_pen);
    };
    platform = &host_;
  }
  Platform host_{test::scripted_config()};
};

TEST_F(HostEvents, LaunchRunsMainThenCreatedThenShown) {
  host_.launch();
  EXPECT_EQ(seen, (std::vector<std::string>{"main", "sys 4 0", "sys 1 0"}));
}

TEST(HostLaunch, NeedsTheEntryPointItWasGiven) {
  Platform host{Config{}};
  EXPECT_THROW(host.launch(), std::logic_error);
}

TEST_F(HostEvents, EventsRaisedInsideACallbackWaitUntilItReturns) {
  host_.launch();
  seen.clear();
  host_.key_event(VM_KEY_EVENT_RELEASED, VM_KEY_OK);
  // The pen and system events were raised while the key callback ran, so they follow its line, in
  // the order raised.
  EXPECT_EQ(seen, (std::vector<std::string>{"key 1 -5", "pen 1 1 2", "sys 6 0"}));
}

TEST_F(HostEvents, NothingIsDeliveredAfterExit) {
  host_.launch();
  // Due well before advance(100) ends, so only the exit keeps its line out of the list.
  vm_create_timer(10, on_timer);
  seen.clear();
  // The exit comes from a key that also queued nothing; what follows is dropped.
  host_.key_event(VM_KEY_EVENT_RELEASED, VM_KEY_RIGHT_SOFTKEY);
  EXPECT_TRUE(host_.exited());
  host_.key_event(VM_KEY_EVENT_PRESSED, VM_KEY_OK);
  host_.pen_event(VM_PEN_EVENT_PRESSED, 0, 0);
  host_.system_event(VM_SYSEVT_SHOWN);
  host_.advance(100);
  EXPECT_EQ(seen, (std::vector<std::string>{"key 1 -7"}));
}

TEST_F(HostEvents, ExitDuringLaunchDropsTheRemainingSystemEvents) {
  test::app_main = [] {
    record("main");
    // Registered before the exit, so the absent sys lines are due to the exit and not to a missing
    // callback.
    vm_reg_sysevt_callback(on_sysevt);
    vm_exit_app();
  };
  host_.launch();
  EXPECT_TRUE(host_.exited());
  EXPECT_EQ(seen, (std::vector<std::string>{"main"}));
}

TEST(HostPlatform, LogLinesPassUnchangedAndTracingGivesOneLinePerCall) {
  std::vector<std::string> log;
  std::vector<std::string> trace;
  Config config;
  config.log = [&](std::string_view line) { log.emplace_back(line); };
  config.trace = [&](std::string_view line) { trace.emplace_back(line); };
  Platform host(config);
  vm_app_log("2026-01-01 00:00:00\t5\tvorbix.cpp:12\thello\r\n");
  vm_free(vm_malloc(16));
  int foreign = 0;
  vm_free(&foreign);
  EXPECT_EQ(log, std::vector<std::string>{"2026-01-01 00:00:00\t5\tvorbix.cpp:12\thello\r\n"});
  // Four calls give five lines: freeing the address of a local variable is traced like any call
  // and then reported by the heap. The logged line's ending is left out of its trace.
  EXPECT_EQ(trace, (std::vector<std::string>{
                       "vm_app_log(\"2026-01-01 00:00:00\t5\tvorbix.cpp:12\thello\")",
                       "vm_malloc(16) -> block #1", "vm_free(block)", "vm_free(block)",
                       "heap: vm_free of a block the heap did not hand out, or already freed"}));
}

// A lowered level keeps the lines at or below it (and those with no level
// field at all) out of nothing but the log: the trace still has every call.
TEST(HostPlatform, ALowerLogLevelDropsOnlyTheLinesAboveIt) {
  std::vector<std::string> log;
  std::vector<std::string> trace;
  Config config;
  config.log_level = 2;
  config.log = [&](std::string_view line) { log.emplace_back(line); };
  config.trace = [&](std::string_view line) { trace.emplace_back(line); };
  Platform host(config);
  const std::vector<std::string> lines = {"2026-01-01 00:00:00\t5\ta.cpp:1\ttrace\r\n",
                                          "2026-01-01 00:00:00\t2\ta.cpp:2\terror\r\n",
                                          "2026-01-01 00:00:00\t4\ta.cpp:3\tinfo\r\n",
                                          "no level here\r\n",
                                          "stamp\t\tempty level\r\n",
                                          "stamp\t3x\tnot a number\r\n"};
  for (const std::string& line : lines) vm_app_log(line.c_str());
  // The level is the second tab-separated field: 5 and 4 are above 2 and dropped, while a missing,
  // empty or non-numeric level passes, so 3x is kept though 3 would not be.
  EXPECT_EQ(log, (std::vector<std::string>{lines[1], lines[3], lines[4], lines[5]}));
  EXPECT_EQ(trace.size(), lines.size());
}

}  // namespace
}  // namespace vorbix::host
