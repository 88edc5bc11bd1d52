// SPDX-License-Identifier: Apache-2.0
// The bitmap fonts: the package's width table, drawing and measuring, failed
// loads, malformed tables and the release.
#include <numeric>

#include "tests/unit/textcontrol_fixture.h"

namespace {

using FontTest = TextControlTest;

// Measures in font 0 only. Both fonts hold the same widths, as the package test checks, so the
// answer is good for font 1 as well.
int32_t width_of(char c) {
  return get_font_char_width(0, c);
}

TEST_F(FontTest, PackageWidthTableHoldsTheStripsGlyphs) {
  start_with_fonts();
  EXPECT_TRUE(logged("\t4\tmre_textcontrol_font.cpp"));
  EXPECT_TRUE(logged("load resource : respic[0] - english_font_16.gif"));
  EXPECT_TRUE(logged("load resource : respic[1] - english_font_16_white.gif"));

  // Slot numbers follow the order of the characters in the table, which is not quite ASCII: the
  // double quote sits at 93, so '#' comes straight after '!' and '~' lands at 0x7E - 0x22 = 92.
  EXPECT_EQ(strlen(font_chars[0]), 96u);
  EXPECT_EQ(get_font_char_index(0, '!'), 0);
  EXPECT_EQ(get_font_char_index(0, '#'), 1);
  EXPECT_EQ(get_font_char_index(0, '~'), 92);
  EXPECT_EQ(get_font_char_index(0, '"'), 93);
  EXPECT_EQ(get_font_char_index(0, '0'), 14);  // the digit: the first "0" wins over the box
  EXPECT_EQ(get_font_char_index(0, ' '), 95);
  // The two negative results mean different things: -2 is a line control, which takes no width,
  // and -1 is a character the font lacks, which is measured and drawn as the box.
  EXPECT_EQ(get_font_char_index(0, '\r'), -2);
  EXPECT_EQ(get_font_char_index(0, '\n'), -2);
  EXPECT_EQ(get_font_char_index(0, '\x80'), -1);

  EXPECT_EQ(width_of('.'), 3);
  EXPECT_EQ(width_of('|'), 3);
  EXPECT_EQ(width_of('%'), 17);
  EXPECT_EQ(width_of('W'), 17);
  EXPECT_EQ(width_of('A'), 12);
  EXPECT_EQ(width_of('i'), 5);
  EXPECT_EQ(width_of(' '), 5);
  EXPECT_EQ(font_widths[0][MISSING_GLYPH], 6);

  // Slots 0 to 94 have their pixels in the strip, so their widths must add up to the picture's
  // width. One wrong width would shift the cell of every glyph after it. The space in slot 95 adds
  // 5, which makes 867 for all 96.
  const int32_t strip = std::accumulate(font_widths[0], font_widths[0] + 95, 0);
  EXPECT_EQ(strip, 862);
  EXPECT_EQ(respic[0]->width, 862);
  EXPECT_EQ(get_font_height(0), 16);
  EXPECT_EQ(font_offsets[0][95], 862);  // the space's cell lies right of the strip
  EXPECT_EQ(std::accumulate(font_widths[0], font_widths[0] + 96, 0), 867);
  // An offset is the sum of all widths before it, so each follows from its neighbour. The loop
  // starts at 1 because slot 0 has no neighbour to its left.
  for (int i = 1; i < 96; ++i)
    EXPECT_EQ(font_offsets[0][i], font_offsets[0][i - 1] + font_widths[0][i - 1]);

  // Both fonts parse the one shared table.
  EXPECT_EQ(memcmp(font_widths[0], font_widths[1], sizeof font_widths[0]), 0);
  EXPECT_STREQ(font_chars[0], font_chars[1]);
}

TEST_F(FontTest, StringWidthCountsTheBoxForMissingAndNothingForLineControls) {
  start_with_fonts();
  EXPECT_EQ(get_font_string_width(0, ""), 0);
  EXPECT_EQ(get_font_string_width(0, "0"), 10);
  // The tab is not a line control here. It counts as a missing character like \x80, so two boxes
  // of 6 give 12.
  EXPECT_EQ(get_font_string_width(0, "\x80\t"), 12);
  // CR and LF add nothing, which leaves 12 + 12 for the letters. The line after it adds 17 + 5 +
  // 5.
  EXPECT_EQ(get_font_string_width(0, "A\r\nA"), 24);
  EXPECT_EQ(get_font_string_width(0, "Wi "), 27);
  EXPECT_TRUE(logged("[get_font_string_width]"));
}

// The layer is first filled with one colour, and any pixel that differs from it afterwards counts
// as ink. The checks compare ink counts and positions, so they do not depend on the exact shape of
// a glyph.
TEST_F(FontTest, DrawingCopiesGlyphCellsOverTheLayer) {
  start_with_fonts();
  const uint16_t paper = 0x1234;
  fill(paper);

  EXPECT_EQ(mre_textcontrol_draw_string_on_screen(" \r\n", 0, 10, 10, buffer_), 0);
  EXPECT_EQ(mre_textcontrol_draw_string_on_screen("", 0, 10, 10, buffer_), 0);
  EXPECT_EQ(count_not(paper, 0, 0, 240, 320), 0);

  // "A" stays within its 12-pixel cell and the strip's 16 rows.
  mre_textcontrol_draw_string_on_screen("A", 0, 10, 10, buffer_);
  EXPECT_GT(count_not(paper, 10, 10, 12, 16), 0);
  // The ink on the whole layer equals the ink in the cell, so nothing was drawn outside it.
  EXPECT_EQ(count_not(paper, 0, 0, 240, 320), count_not(paper, 10, 10, 12, 16));

  // The white font puts its glyphs at the same places.
  mre_textcontrol_draw_string_on_screen("A", 1, 10, 50, buffer_);
  // Twenty rows are compared although the strip has 16, so the rows just below the glyph must
  // match too.
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 12; ++x) {
      EXPECT_EQ(pixel(10 + x, 10 + y) != paper, pixel(10 + x, 50 + y) != paper) << x << "," << y;
    }
  }
  int inked = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 12; ++x) {
      // Pixels without ink show the same paper for both fonts, so only inked ones can differ in
      // colour.
      if (pixel(10 + x, 10 + y) == paper) continue;
      ++inked;
      EXPECT_NE(pixel(10 + x, 10 + y), pixel(10 + x, 50 + y));  // near-black against white
    }
  }
  // Without any ink the loop above would have compared nothing and still passed.
  EXPECT_GT(inked, 0);

  // A space advances the pen by 5: "A A" is "A", 5 blank columns, then "A" again.
  mre_textcontrol_draw_string_on_screen("A A", 0, 10, 100, buffer_);
  // The first "A" covers x 10 to 21, the gap x 22 to 26, and the second "A" starts at 10 + 12 + 5
  // = 27.
  EXPECT_EQ(count_not(paper, 22, 100, 5, 20), 0);
  for (int y = 0; y < 16; ++y) {
    // The reference is the "A" drawn at y 10 earlier, so the layer must not be refilled before
    // this point.
    for (int x = 0; x < 12; ++x) EXPECT_EQ(pixel(27 + x, 100 + y), pixel(10 + x, 10 + y));
  }

  // A character the font lacks draws the box, not the digit "0".
  fill(paper);
  mre_textcontrol_draw_string_on_screen("\x80", 0, 10, 10, buffer_);
  mre_textcontrol_draw_string_on_screen("0", 0, 10, 40, buffer_);
  // The box is 6 wide and covers x 10 to 15, so x 16 and beyond must stay paper. The digit is 10
  // wide and must leave ink in x 16 to 19.
  EXPECT_GT(count_not(paper, 10, 10, 6, 16), 0);
  EXPECT_EQ(count_not(paper, 16, 10, 20, 16), 0);
  EXPECT_GT(count_not(paper, 16, 40, 4, 16), 0);  // the digit is wider than the box

  // A null string is an error, unlike the empty one above, which returns 0 and draws nothing.
  EXPECT_EQ(mre_textcontrol_draw_string_on_screen(nullptr, 0, 0, 0, buffer_), -1);
  EXPECT_TRUE(logged("mre_textcontrol_draw_string_on_screen : Null string"));
}

TEST_F(FontTest, EveryGlyphIsOneCopyOfItsWidthAZeroWideOneIncluded) {
  start_with_fonts();
  install_width_table(0, "ab\r\n0C\r\n");  // "a" 0 pixels wide, "b" 12
  // The result is dropped on purpose: this call clears what was traced so far, so that the next
  // one returns only the copies made by the draw.
  traced({});
  ASSERT_EQ(mre_textcontrol_draw_string_on_screen("aba", 0, 10, 10, buffer_), 0);
  const std::vector<std::string> copies = traced({"vm_graphic_blt("});
  ASSERT_EQ(copies.size(), 3u);
  // The place on the layer comes before the source canvas, and the place in the strip, width and
  // height after it. "a" has width 0, so "b" is also cut from strip x 0, and the last "a" goes to
  // x 10 + 0 + 12 = 22.
  EXPECT_NE(copies[0].find(", 10, 10, canvas "), std::string::npos) << copies[0];
  EXPECT_NE(copies[0].find(", 0, 0, 0, 20, 1)"), std::string::npos) << copies[0];
  EXPECT_NE(copies[1].find(", 0, 0, 12, 20, 1)"), std::string::npos) << copies[1];
  EXPECT_NE(copies[2].find(", 22, 10, canvas "), std::string::npos) << copies[2];
}

// One way for the font load to fail. An empty `missing` leaves every resource in place, and an
// empty `failure_line` means that no message of the failing step is looked for.
struct FailedLoad {
  const char* name;
  const char* missing;
  int fail_allocation;  // 0: none
  const char* failure_line;
  const char* init_line;
};
// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const FailedLoad& c, std::ostream* out) {
  *out << c.name;
}

class FailedLoadTest : public TextControlTest, public ::testing::WithParamInterface<FailedLoad> {};

// Whatever part is missing, the fonts then measure 0 and draw nothing.
TEST_P(FailedLoadTest, LeavesFontsThatMeasureAndDrawNothing) {
  const FailedLoad& c = GetParam();
  start(true, c.missing[0] ? std::set<std::string>{c.missing} : std::set<std::string>{});
  // Armed only after start(), so the count begins with the allocations of the font load itself.
  if (c.fail_allocation) platform_->fail_allocation(c.fail_allocation);
  EXPECT_EQ(mre_textcontrol_first_time_init(), -3);
  if (c.failure_line[0]) {
    EXPECT_TRUE(logged(c.failure_line));
  }
  EXPECT_TRUE(logged(c.init_line));

  fill(0x1234);
  // Fonts 0 and 1 exist but failed to load; 2 and -1 lie outside the range. All four must behave
  // alike, and drawing still returns 0.
  for (int32_t font : {0, 1, 2, -1}) {
    EXPECT_EQ(get_font_string_width(font, "AB"), 0);
    EXPECT_EQ(mre_textcontrol_draw_string_on_screen("AB", font, 10, 10, buffer_), 0);
  }
  EXPECT_EQ(count_not(0x1234, 0, 0, 240, 320), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FailedLoadTest,
    ::testing::Values(FailedLoad{"WhiteStripMissing", "english_font_16_white.gif", 0,
                                 "load canvas failed: respic[1] - english_font_16_white.gif",
                                 "mre_textcontrol_first_time_init: load_font_image failed"},
                      FailedLoad{"WidthTableMissing", "english_font_16.dat", 0,
                                 "load_font_res fails :- resfont[0] - english_font_16.dat",
                                 "mre_textcontrol_first_time_init: load_font_res failed"},
                      FailedLoad{"FirstRecordNotAllocated", "", 1, "",
                                 "mre_textcontrol_first_time_init: load_font_image failed"}),
    [](const ::testing::TestParamInfo<FailedLoad>& info) { return std::string(info.param.name); });

TEST_F(FontTest, ReleaseGivesBackStripsAndRecordsButKeepsMeasures) {
  start(true);
  // Taken before the load, so the heap must come back to exactly this value after the release,
  // with strips, tables and records all gone.
  const std::size_t before = platform_->stats().heap_in_use;
  const int canvases = platform_->stats().canvases;
  ASSERT_EQ(mre_textcontrol_first_time_init(), 0);
  EXPECT_EQ(platform_->stats().canvases, canvases + 2);

  free_all_resources_of_text_font(0, 1, 0, 1);
  EXPECT_TRUE(logged("[free_all_resources_of_text_font]"));
  EXPECT_EQ(platform_->stats().canvases, canvases);
  EXPECT_EQ(platform_->stats().heap_in_use, before);
  EXPECT_EQ(respic[0], nullptr);
  EXPECT_EQ(resfont[1], nullptr);

  fill(0x1234);
  EXPECT_EQ(mre_textcontrol_draw_string_on_screen("AB", 0, 10, 10, buffer_), 0);
  EXPECT_EQ(count_not(0x1234, 0, 0, 240, 320), 0);
  // The widths live in arrays that the release leaves alone, so measuring still gives 12 + 12.
  // After a failed load it gives 0 instead.
  EXPECT_EQ(get_font_string_width(0, "AA"), 24);
}

struct Table {
  const char* name;
  std::string bytes;
  int32_t size;  // -1: all of `bytes`
  std::string chars;
  std::vector<int32_t> widths;  // the first ones; the rest must be 0
};
void PrintTo(const Table& c, std::ostream* out) {
  *out << c.name;
}

class WidthTableTest : public TextControlTest, public ::testing::WithParamInterface<Table> {};

TEST_P(WidthTableTest, ParsesIntoTheFontsSlotsOnly) {
  const Table& t = GetParam();
  start(false);
  // Font 1's tables follow font 0's in memory: an overrun would show there.
  memset(font_chars[1], 'z', sizeof font_chars[1] - 1);
  // A width code is one character worth at most 35 ('Z'), so no parsed width can be mistaken for
  // 77.
  for (int32_t& w : font_widths[1]) w = 77;
  for (int32_t& o : font_offsets[1]) o = 77;

  const std::size_t heap = platform_->stats().heap_in_use;
  install_width_table(
      0, t.size < 0 ? std::string_view(t.bytes) : std::string_view(t.bytes).substr(0, t.size));
  EXPECT_EQ(resfont[0]->bytes, nullptr);  // released by the parse
  // Only the font's record may stay allocated, since the parse frees the table's bytes.
  EXPECT_EQ(platform_->stats().heap_in_use, heap + sizeof(FontRes));

  EXPECT_EQ(std::string(font_chars[0]), t.chars);
  // Rebuilds the expected offsets as a running sum: widths 12, 9, 3 give 0, 12, 21. Offsets are
  // checked only for slots with a listed width, while every other width must be 0.
  int32_t offset = 0;
  for (std::size_t k = 0; k < FONT_GLYPH_SLOTS; ++k) {
    const int32_t expected = k < t.widths.size() ? t.widths[k] : 0;
    EXPECT_EQ(font_widths[0][k], expected) << "glyph " << k;
    if (k < t.widths.size()) {
      EXPECT_EQ(font_offsets[0][k], offset) << "glyph " << k;
    }
    offset += expected;
  }
  EXPECT_EQ(std::string(font_chars[1]), std::string(FONT_GLYPH_SLOTS - 1, 'z'));
  EXPECT_TRUE(std::all_of(font_widths[1], font_widths[1] + FONT_GLYPH_SLOTS,
                          [](int32_t w) { return w == 77; }));
  EXPECT_TRUE(std::all_of(font_offsets[1], font_offsets[1] + FONT_GLYPH_SLOTS,
                          [](int32_t o) { return o == 77; }));
}

// A braced {value, count} would make a vector of two elements, so the repeated list is built with
// parentheses here.
std::vector<int32_t> repeat(int32_t value, std::size_t count) {
  return std::vector<int32_t>(count, value);
}

// Codes are base 36 with capitals: C93 is 12, 9, 3. It is the carriage return that ends the
// characters, so "ABC\n123" is read as six characters without widths. A lower-case code takes a
// slot with width 0, while a control byte is skipped without taking one. The limits are 127
// characters plus the terminator and 128 widths. Some literals are split because "\x0123" and
// "\03" would each be read as a single escape.
INSTANTIATE_TEST_SUITE_P(
    Malformed, WidthTableTest,
    ::testing::Values(
        Table{"Plain", "AB.\r\nC93\r\n", -1, "AB.", {12, 9, 3}},
        Table{"NoCarriageReturn", "ABC\n123", -1, "ABC123", {}},
        Table{"LowerCaseCode", "ABC\r\n2a3\r\n", -1, "ABC", {2, 0, 3}},
        Table{"NoLastLineEnd", "AB\r\n2Z", -1, "AB", {2, 35}},
        Table{"ControlBytesSkipped",
              "A\tB\r\n\x01"
              "23",
              -1,
              "AB",
              {2, 3}},
        Table{"StopsAtNul",
              std::string("AB\r\n2\0"
                          "3",
                          7),
              -1,
              "AB",
              {2}},
        Table{"StopsAtSize", "AB\r\n23", 5, "AB", {2}},
        Table{"MoreThan127Chars", std::string(200, 'q') + "\r\n", -1, std::string(127, 'q'), {}},
        Table{"MoreThan128Codes", "q\r\n" + std::string(200, '1'), -1, "q", repeat(1, 128)}),
    [](const ::testing::TestParamInfo<Table>& info) { return std::string(info.param.name); });

}  // namespace
