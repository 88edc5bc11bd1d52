// SPDX-License-Identifier: Apache-2.0
// The main menu screen's platform calls come in one order whatever the
// compiler: values a call needs from the platform are fetched before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/game_harness.h"

namespace {

using vorbix::test::GameHarness;

TEST(MainMenuScreen, FetchesTheScreenSizeWidthFirstBeforeSettingTheClip) {
  GameHarness game(/*keep_trace=*/true);
  game.platform().launch();
  game.platform().key_event(VM_KEY_EVENT_RELEASED, VM_KEY_OK);  // the menu is drawn
  const std::vector<std::string>& trace = game.trace();
  std::size_t menu = 0;
  while (menu < trace.size() && trace[menu].find("vorbix_main_menu_screen") == std::string::npos) {
    ++menu;
  }
  ASSERT_LT(menu + 3, trace.size()) << "the menu was not drawn";
  EXPECT_EQ(trace[menu + 1].rfind("vm_graphic_get_screen_width()", 0), 0u) << trace[menu + 1];
  EXPECT_EQ(trace[menu + 2].rfind("vm_graphic_get_screen_height()", 0), 0u) << trace[menu + 2];
  EXPECT_EQ(trace[menu + 3].rfind("vm_graphic_set_clip(0, 0, 240, 320)", 0), 0u) << trace[menu + 3];
}

}  // namespace
