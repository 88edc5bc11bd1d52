// SPDX-License-Identifier: Apache-2.0
// The session's input rules: what the game is given, and that a recording
// holds exactly that.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/kit/scenario_lines.h"
#include "host/kit/session.h"
#include "tests/unit/host_test_support.h"

namespace vorbix::host {
namespace {

std::vector<std::string> seen;  // what the game was given, as scenario lines

void on_key(int32_t event, int32_t code) {
  seen.push_back(key_line(event, code));
}
void on_pen(int32_t event, int32_t x, int32_t y) {
  seen.push_back(pen_line(event, x, y));
}
void on_sys(int32_t message, int32_t) {
  if (message == VM_SYSEVT_HIDDEN || message == VM_SYSEVT_SHOWN) seen.push_back(sys_line(message));
}
void on_timer(int32_t) {
  seen.push_back("timer");
}

class KitSession : public ::testing::Test {
 protected:
  KitSession() {
    seen.clear();
    test::app_main = [] {
      vm_reg_keyboard_callback(on_key);
      vm_reg_pen_callback(on_pen);
      vm_reg_sysevt_callback(on_sys);
      vm_create_timer(100, on_timer);
    };
    session_.record([this](std::string_view line) { lines_.emplace_back(line); });
    session_.launch();
    seen.clear();  // the launch's own show
  }
  Platform platform_{test::scripted_config()};
  Session session_{platform_};
  std::vector<std::string> lines_;
};

TEST_F(KitSession, InputRulesAndTheRecordingHoldWhatTheGameWasGiven) {
  session_.key(VM_KEY_EVENT_PRESSED, VM_KEY_UP);
  session_.key(VM_KEY_EVENT_PRESSED, VM_KEY_UP);   // already held: dropped
  session_.key(VM_KEY_EVENT_RELEASED, VM_KEY_OK);  // not held: dropped
  session_.key(VM_KEY_EVENT_PRESSED, VM_KEY_OK);
  session_.pen(VM_PEN_EVENT_MOVED, 5, 5);  // no press before it: dropped
  session_.pen(VM_PEN_EVENT_PRESSED, -4, 400);
  session_.pen(VM_PEN_EVENT_MOVED, -1, 333);  // the same clamped point: dropped
  session_.pen(VM_PEN_EVENT_MOVED, 300, 10);
  session_.advance_to(40);
  session_.visible(false);  // OK and UP come up first, in the order of their codes
  session_.visible(false);  // once
  session_.key(VM_KEY_EVENT_RELEASED, VM_KEY_UP);  // released already: dropped
  session_.visible(true);
  session_.visible(true);
  session_.pen(VM_PEN_EVENT_RELEASED, 10, 20);
  const std::vector<std::string> given = {"key press UP",    "key press OK",   "pen press 0 319",
                                          "pen move 239 10", "key release OK", "key release UP",
                                          "sys 6",           "sys 1",          "pen release 10 20"};
  EXPECT_EQ(seen, given);
  std::vector<std::string> recorded = {"start"};
  recorded.insert(recorded.end(), given.begin(), given.begin() + 4);
  recorded.push_back("wait 40");
  recorded.insert(recorded.end(), given.begin() + 4, given.end());
  EXPECT_EQ(lines_, recorded);
}

TEST_F(KitSession, TimeMovesOnlyForwardAndSaysWhenToWake) {
  EXPECT_EQ(session_.wake_in_ms(0), 100u);
  EXPECT_EQ(session_.wake_in_ms(30), 70u);  // the front end's clock ran ahead
  EXPECT_EQ(session_.wake_in_ms(500), 0u);
  session_.advance_to(99);
  EXPECT_TRUE(seen.empty());
  session_.advance_to(50);  // earlier: nothing
  EXPECT_EQ(platform_.elapsed_ms(), 99u);
  session_.advance_to(100);
  EXPECT_EQ(seen, (std::vector<std::string>{"timer"}));
  EXPECT_EQ(Session::width(), 240);
  EXPECT_EQ(Session::height(), 320);
}

}  // namespace
}  // namespace vorbix::host
