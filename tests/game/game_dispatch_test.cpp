// SPDX-License-Identifier: Apache-2.0
// The dispatchers act only on the five screens the game has: with any other
// value in `screen`, keys, pen and the redraw after a show change nothing.
#include <gtest/gtest.h>

#include "app/vorbix.h"
#include "tests/unit/game_harness.h"

namespace {

using vorbix::test::GameHarness;

const int32_t kKeys[] = {VM_KEY_UP, VM_KEY_DOWN,         VM_KEY_LEFT,          VM_KEY_RIGHT,
                         VM_KEY_OK, VM_KEY_LEFT_SOFTKEY, VM_KEY_RIGHT_SOFTKEY, '5'};
const int32_t kPenEvents[] = {VM_PEN_EVENT_PRESSED, VM_PEN_EVENT_MOVED, VM_PEN_EVENT_RELEASED};
const int32_t kUnknownScreens[] = {-1, 1, 2, 3, 7, 9, 11};

TEST(GameDispatch, AnUnknownScreenIgnoresKeysPenAndRedraw) {
  GameHarness game;
  auto& host = game.platform();
  host.launch();
  host.key_event(VM_KEY_EVENT_RELEASED, VM_KEY_OK);
  ASSERT_EQ(app_cntrl.screen, SCREEN_MAIN_MENU);

  for (int32_t screen : kUnknownScreens) {
    SCOPED_TRACE(screen);
    app_cntrl.screen = screen;
    const uint64_t flushes = host.flush_count();
    for (int32_t key : kKeys) {
      host.key_event(VM_KEY_EVENT_PRESSED, key);
      host.key_event(VM_KEY_EVENT_RELEASED, key);
    }
    for (int32_t event : kPenEvents) {
      host.pen_event(event, 120, 120);
      host.pen_event(event, 200, 290);
      host.pen_event(event, 30, 290);
    }
    host.system_event(VM_SYSEVT_HIDDEN);
    host.system_event(VM_SYSEVT_SHOWN);
    EXPECT_EQ(host.flush_count(), flushes);
    EXPECT_EQ(app_cntrl.screen, screen);
    EXPECT_FALSE(host.exited());
    EXPECT_EQ(host.stats().layers, 1);
  }
}

}  // namespace
