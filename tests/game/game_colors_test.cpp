// SPDX-License-Identifier: Apache-2.0
// Play with colours, driven through the platform as a child would: keys and
// pen on the real package, checked on the screen the platform shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/play_with_colors.h"
#include "app/vorbix.h"
#include "host/platform/platform.h"
#include "tests/unit/host_test_support.h"

namespace {

using vorbix::host::Platform;

const uint16_t kBlankLetter = 0x9DB9;
const std::set<int32_t> kColourTable = {0x07E0, 0x001F, 0xE81D, 0x073D, 0xEBDD,
                                        0xFFFF, 0x57F3, 0xEA00, 0x89D1, 0xFFE0};

vorbix::host::Config game_config(const std::filesystem::path& drive) {
  vorbix::host::Config config;
  config.entry_point = vm_main;
  config.package = VORBIX_DEFAULT_PACKAGE;
  config.system_drive_dir = drive;
  config.heap_limit = 4 << 20;
  return config;
}

class PlayWithColours : public ::testing::Test {
 protected:
  PlayWithColours() : platform_(game_config(drive_.path())) {
    platform_.launch();
    release(VM_KEY_OK);  // leave the welcome screen
    release(VM_KEY_RIGHT);
    release(VM_KEY_RIGHT);
    release(VM_KEY_OK);  // the third item
  }

  void press(int32_t key) { platform_.key_event(VM_KEY_EVENT_PRESSED, key); }
  void release(int32_t key) { platform_.key_event(VM_KEY_EVENT_RELEASED, key); }
  void key(int32_t code) {
    press(code);
    release(code);
  }
  void pen(int32_t event, int32_t x, int32_t y) { platform_.pen_event(event, x, y); }
  void tap(int32_t x, int32_t y) {
    pen(VM_PEN_EVENT_PRESSED, x, y);
    pen(VM_PEN_EVENT_RELEASED, x, y);
  }
  uint16_t pixel(int x, int y) const { return platform_.screen()[y * 240 + x]; }
  int32_t palette(int cell) const { return app_cntrl.palette[cell]; }
  std::set<int32_t> palette_set() const { return {app_cntrl.palette, app_cntrl.palette + 6}; }

  // A point inside the letter A's left leg, and one inside its hole.
  static constexpr int kBodyX = 90, kBodyY = 120;
  static constexpr int kHoleX = 117, kHoleY = 125;

  vorbix::test::ScratchDir drive_;
  Platform platform_;
};

TEST_F(PlayWithColours, EntryShowsABlankWithSixDistinctColoursAndNoChoice) {
  EXPECT_EQ(app_cntrl.screen, SCREEN_PLAY_WITH_COLORS);
  EXPECT_EQ(app_cntrl.current_letter, 0);
  EXPECT_EQ(app_cntrl.selected_colour, -1);
  EXPECT_EQ(app_cntrl.letter_point_count, 15);
  EXPECT_EQ(pixel(kBodyX, kBodyY), kBlankLetter);
  EXPECT_NE(pixel(kHoleX, kHoleY), kBlankLetter);
  const auto colours = palette_set();
  EXPECT_EQ(colours.size(), 6u);
  for (int32_t colour : colours) EXPECT_TRUE(kColourTable.count(colour)) << colour;
  for (int cell = 0; cell < 6; ++cell) {
    EXPECT_EQ(pixel(3 + (cell % 3) * 50 + 25, 215 + (cell / 3) * 50 + 25), palette(cell));
  }
}

TEST_F(PlayWithColours, SideKeysStepTheSwatchWithWrapAroundAndKeepThePalette) {
  struct Step {
    int32_t key;
    int32_t expected;
  };
  const auto dealt = palette_set();
  // From no choice right picks cell 0 and left cell 5; 5 -> 0 and 0 -> 5.
  for (const Step& step : {Step{VM_KEY_LEFT, 5}, Step{VM_KEY_RIGHT, 0}, Step{VM_KEY_LEFT, 5},
                           Step{VM_KEY_LEFT, 4}, Step{VM_KEY_RIGHT, 5}, Step{VM_KEY_RIGHT, 0}}) {
    key(step.key);
    EXPECT_EQ(app_cntrl.selected_colour, step.expected);
    EXPECT_EQ(app_cntrl.palette_hold, 0);
    EXPECT_EQ(palette_set(), dealt);
  }
  vorbix_colors_reset_selection();
  key(VM_KEY_RIGHT);
  EXPECT_EQ(app_cntrl.selected_colour, 0);
  // The enlarged swatch covers the cell with a 10-pixel margin: (-7, 205) to (62, 274).
  EXPECT_EQ(pixel(1, 208), palette(0));
  EXPECT_EQ(pixel(60, 272), palette(0));
  EXPECT_EQ(pixel(62, 240), 0x0000);  // its black outline
}

TEST_F(PlayWithColours, OkFillsTheLetterWithTheChosenColourAndRemovesTheSwatch) {
  key(VM_KEY_RIGHT);
  key(VM_KEY_RIGHT);
  const int32_t chosen = palette(1);
  key(VM_KEY_OK);
  EXPECT_EQ(pixel(kBodyX, kBodyY), chosen);
  EXPECT_NE(pixel(kHoleX, kHoleY), chosen);
  EXPECT_NE(pixel(45, 208), chosen);      // the enlarged swatch is gone
  EXPECT_EQ(pixel(60, 240), palette(1));  // cell 1 starts at x 53

  // Stepping the letter shows the next one blank with the choice cleared.
  release(VM_KEY_DOWN);
  EXPECT_EQ(app_cntrl.current_letter, 1);
  EXPECT_EQ(app_cntrl.selected_colour, -1);
  EXPECT_EQ(pixel(70, 120), kBlankLetter);  // B's stem
}

TEST_F(PlayWithColours, OkWithNoColourChosenChangesNothing) {
  const uint64_t flushes = platform_.flush_count();
  const std::vector<uint16_t> before(platform_.screen(), platform_.screen() + 240 * 320);
  release(VM_KEY_OK);
  EXPECT_EQ(platform_.flush_count(), flushes);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), platform_.screen()));
}

TEST_F(PlayWithColours, DraggedSwatchFollowsThePenAndFillsOnRelease) {
  const auto dealt = palette_set();
  pen(VM_PEN_EVENT_PRESSED, 120, 280);  // cell 5, whose corner is (103, 265)
  EXPECT_EQ(app_cntrl.selected_colour, 5);
  EXPECT_EQ(app_cntrl.palette_hold, 1);
  pen(VM_PEN_EVENT_MOVED, 130, 240);
  pen(VM_PEN_EVENT_MOVED, 140, 150);
  EXPECT_EQ(app_cntrl.drag_x, 103 + 20);
  EXPECT_EQ(app_cntrl.drag_y, 265 - 130);
  // The swatch spans (drag - 10) .. (drag + 59) on both axes.
  EXPECT_EQ(pixel(114, 126), palette(5));
  EXPECT_EQ(pixel(181, 193), palette(5));
  EXPECT_EQ(palette_set(), dealt);
  pen(VM_PEN_EVENT_RELEASED, 200, 30);  // anywhere but the back button
  EXPECT_EQ(app_cntrl.palette_hold, 0);
  EXPECT_EQ(pixel(kBodyX, kBodyY), palette(5));
  EXPECT_EQ(palette_set(), dealt);
  EXPECT_EQ(pen_state.last_pen_x, 0);
  EXPECT_EQ(pen_state.last_pen_y, 0);
}

TEST_F(PlayWithColours, DragToTheEndsOfTheCoordinateRangeIsSafe) {
  const std::vector<uint16_t> blank(platform_.screen(), platform_.screen() + 240 * 320);
  pen(VM_PEN_EVENT_PRESSED, 10, 220);  // cell 0, whose corner is (3, 215)
  ASSERT_EQ(app_cntrl.palette_hold, 1);
  pen(VM_PEN_EVENT_MOVED, INT32_MAX, INT32_MAX);
  EXPECT_GT(app_cntrl.drag_x, 240);
  EXPECT_GT(app_cntrl.drag_y, 320);
  // The whole range back in one step: the swatch goes far off to the left.
  pen(VM_PEN_EVENT_MOVED, INT32_MIN, INT32_MIN);
  EXPECT_LT(app_cntrl.drag_x, -70);
  EXPECT_LT(app_cntrl.drag_y, -70);
  pen(VM_PEN_EVENT_MOVED, INT32_MIN, INT32_MIN);
  pen(VM_PEN_EVENT_MOVED, INT32_MAX, INT32_MIN);
  pen(VM_PEN_EVENT_MOVED, INT32_MIN, INT32_MAX);
  // Off the screen the swatch shows nothing: the screen is the blank one.
  pen(VM_PEN_EVENT_MOVED, INT32_MIN, INT32_MIN);
  EXPECT_TRUE(std::equal(blank.begin(), blank.end(), platform_.screen()));
  pen(VM_PEN_EVENT_RELEASED, INT32_MIN, INT32_MIN);
  EXPECT_EQ(pixel(kBodyX, kBodyY), palette(0));
}

TEST_F(PlayWithColours, PressOffThePaletteStartsNoDragAndFillsNothing) {
  pen(VM_PEN_EVENT_PRESSED, 200, 230);
  EXPECT_EQ(app_cntrl.selected_colour, -1);
  EXPECT_EQ(app_cntrl.palette_hold, 0);
  pen(VM_PEN_EVENT_MOVED, 120, 120);
  pen(VM_PEN_EVENT_RELEASED, 120, 120);
  EXPECT_EQ(pixel(kBodyX, kBodyY), kBlankLetter);
}

TEST_F(PlayWithColours, ReleaseWithTheSwatchHeldButNoColourShowsTheRedraw) {
  const uint16_t above_palette = pixel(30, 210);  // inside the enlarged swatch of cell 0
  key(VM_KEY_RIGHT);
  ASSERT_EQ(pixel(30, 210), palette(0));
  press(VM_KEY_RIGHT);  // holds the palette ...
  tap(200, 30);         // ... while the pen chooses no colour
  EXPECT_EQ(app_cntrl.selected_colour, -1);
  EXPECT_EQ(app_cntrl.palette_hold, 0);
  EXPECT_EQ(pixel(30, 210), above_palette) << "the enlarged swatch is still on the screen";
  EXPECT_EQ(pixel(kBodyX, kBodyY), kBlankLetter);
}

TEST_F(PlayWithColours, SharedCellEdgesBelongToTheLowerCell) {
  struct Case {
    int x, y, cell;
  };
  for (const Case& c : {Case{53, 230, 0}, Case{3, 215, 0}, Case{153, 315, 5}, Case{103, 265, 1},
                        Case{54, 266, 4}, Case{2, 230, -1}, Case{154, 230, -1}}) {
    EXPECT_EQ(vorbix_palette_hit_test(c.x, c.y), c.cell) << c.x << "," << c.y;
  }
}

TEST_F(PlayWithColours, LettersWrapByKeysAndByArrows) {
  release(VM_KEY_UP);
  EXPECT_EQ(app_cntrl.current_letter, 25);
  EXPECT_EQ(app_cntrl.letter_point_count, 8);
  release(VM_KEY_DOWN);
  EXPECT_EQ(app_cntrl.current_letter, 0);
  tap(10, 120);  // left arrow
  EXPECT_EQ(app_cntrl.current_letter, 25);
  tap(235, 120);  // right arrow
  EXPECT_EQ(app_cntrl.current_letter, 0);
  pen(VM_PEN_EVENT_PRESSED, 235, 120);  // a press alone steps nothing
  EXPECT_EQ(app_cntrl.current_letter, 0);
}

TEST_F(PlayWithColours, HolesOfEveryLetterStayOpen) {
  struct Hole {
    int letter, x, y;
  };
  // Each hole's point is background after a blank draw; the stem beside it is letter.
  for (const Hole& h :
       {Hole{0, 117, 125}, Hole{1, 120, 98}, Hole{1, 120, 146}, Hole{3, 120, 122},
        Hole{14, 120, 122}, Hole{15, 120, 95}, Hole{16, 110, 110}, Hole{17, 120, 95}}) {
    app_cntrl.current_letter = h.letter;
    vorbix_colors_frame_screen();  // everything but the letter
    const uint16_t background = pixel(h.x, h.y);
    vorbix_colors_screen();
    EXPECT_EQ(pixel(h.x, h.y), background) << "letter " << h.letter;
    EXPECT_EQ(pixel(h.letter == 0 ? kBodyX : 80, h.letter == 0 ? kBodyY : 120), kBlankLetter)
        << "letter " << h.letter;
  }
}

TEST_F(PlayWithColours, BackButtonShowsPressedThenLeavesAndADragCutShortIsForgotten) {
  const uint16_t normal = pixel(200, 290);
  press(VM_KEY_RIGHT_SOFTKEY);
  EXPECT_NE(pixel(200, 290), normal);
  EXPECT_EQ(app_cntrl.screen, SCREEN_PLAY_WITH_COLORS);
  release(VM_KEY_RIGHT_SOFTKEY);
  EXPECT_EQ(app_cntrl.screen, SCREEN_MAIN_MENU);

  release(VM_KEY_OK);  // back in
  pen(VM_PEN_EVENT_PRESSED, 20, 230);
  pen(VM_PEN_EVENT_RELEASED, 200, 290);  // dropped on the back button
  EXPECT_EQ(app_cntrl.screen, SCREEN_MAIN_MENU);
  release(VM_KEY_OK);  // back in again
  EXPECT_EQ(app_cntrl.palette_hold, 0);
  EXPECT_EQ(app_cntrl.selected_colour, -1);
  const uint64_t flushes = platform_.flush_count();
  pen(VM_PEN_EVENT_MOVED, 120, 120);  // redraws the back picture only
  pen(VM_PEN_EVENT_RELEASED, 120, 120);
  EXPECT_EQ(platform_.flush_count(), flushes + 1);
  EXPECT_EQ(pixel(kBodyX, kBodyY), kBlankLetter);
}

TEST_F(PlayWithColours, ShownAgainTheLetterIsBlankAndTheChoiceCleared) {
  key(VM_KEY_RIGHT);
  key(VM_KEY_OK);
  ASSERT_EQ(pixel(kBodyX, kBodyY), palette(0));
  platform_.system_event(VM_SYSEVT_HIDDEN);
  platform_.system_event(VM_SYSEVT_SHOWN);
  EXPECT_EQ(app_cntrl.screen, SCREEN_PLAY_WITH_COLORS);
  EXPECT_EQ(app_cntrl.selected_colour, -1);
  EXPECT_EQ(pixel(kBodyX, kBodyY), kBlankLetter);
}

}  // namespace
