// SPDX-License-Identifier: Apache-2.0
// The platform font behind the vm_* text calls: widths, conversion, drawing
// against a golden picture, and clipping.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/platform/graphics.h"
#include "host/platform/platform.h"
#include "host/platform/platform_pieces.h"
#include "host/platform/text.h"
#include "platform/vm.h"
#include "tests/unit/golden_support.h"
#include "tests/unit/host_test_support.h"

namespace {

using vorbix::host::Platform;
using vorbix::test::ucs2;
using vorbix::test::units;

// Draws and measures text through the vm_* calls and reads the layer's memory directly to see what
// changed. HostText owns a platform and one layer of the screen's size; drawn() clears that layer,
// draws on it and returns a copy, so tests can compare whole pictures taken one after another. The
// font size is state of the platform that lasts from call to call, so a test sets it before it
// measures or draws anything that depends on it.
constexpr uint16_t kInk = 0x001F;
constexpr uint16_t kPaper = 0xFFFF;

class HostText : public ::testing::Test {
 protected:
  // platform_ is built in the initializer list because the layer calls in the body need a running
  // platform. The default values of layer_ and buffer_ are set before the body too, so they do not
  // undo its assignments.
  HostText() : platform_(vorbix::host::Config{}) {
    layer_ =
        vm_graphic_create_layer(0, 0, vorbix::host::kScreenWidth, vorbix::host::kScreenHeight, -1);
    buffer_ = vm_graphic_get_layer_buffer(layer_);
  }

  uint16_t* pixels() { return reinterpret_cast<uint16_t*>(buffer_); }
  static constexpr int kPixels = vorbix::host::kScreenWidth * vorbix::host::kScreenHeight;

  void clear() {
    // Writes the memory directly and not through a drawing call, so a clip in force does not keep
    // old pixels from being cleared.
    for (int i = 0; i < kPixels; ++i) pixels()[i] = kPaper;
  }

  // The whole layer after drawing `text` at (x, y) on a clear one.
  std::vector<uint16_t> drawn(const std::string& text, int32_t x, int32_t y) {
    clear();
    const auto t = ucs2(text);
    vm_graphic_textout(buffer_, x, y, units(t), static_cast<int32_t>(t.size()), kInk);
    return {pixels(), pixels() + kPixels};
  }

  Platform platform_;
  int32_t layer_ = -1;
  uint8_t* buffer_ = nullptr;
};

// Measures at the font size in force. The converted text needs a name of its own, since units()
// returns a pointer into it.
int32_t width_of(const std::string& text) {
  const auto t = ucs2(text);
  return vm_graphic_get_string_width(units(t));
}

TEST_F(HostText, WidthsAreProportionalAndAddUp) {
  vm_font_set_font_size(VM_FONT_MEDIUM);
  int32_t sum = 0;
  for (char c : std::string("APPLE ICE CREAM")) {
    EXPECT_GT(vm_graphic_get_character_width(static_cast<uint16_t>(c)), 0) << c;
    sum += vm_graphic_get_character_width(static_cast<uint16_t>(c));
  }
  // The plain sum of the characters' widths, with nothing added or taken away between neighbours.
  EXPECT_EQ(width_of("APPLE ICE CREAM"), sum);
  EXPECT_LT(vm_graphic_get_character_width('i'), vm_graphic_get_character_width('W'));
  EXPECT_EQ(width_of(""), 0);
  EXPECT_EQ(vm_graphic_get_string_width(nullptr), 0);
  // Every character the font lacks measures as the one box.
  const int32_t box = vm_graphic_get_character_width(0x80);
  EXPECT_GT(box, 0);
  // 0x1F and 0x7F lie just outside printable ASCII, which runs from 0x20 to 0x7E; the others are
  // further control, accented and Chinese codes and the highest unit.
  for (uint16_t c : {0x01, 0x1F, 0x7F, 0xE9, 0x4E2D, 0xFFFF}) {
    EXPECT_EQ(vm_graphic_get_character_width(c), box) << c;
  }
  const std::u16string lacking = {0x4E2D, 0x6587};
  EXPECT_EQ(vm_graphic_get_string_width(units(lacking)), 2 * box);
}

TEST_F(HostText, FontSizesGrowAndBadSizesAreIgnored) {
  std::vector<int32_t> widths;
  for (int32_t size : {VM_FONT_SMALL, VM_FONT_MEDIUM, VM_FONT_LARGE}) {
    vm_font_set_font_size(size);
    widths.push_back(width_of("WATCH"));
  }
  EXPECT_LT(widths[0], widths[1]);
  EXPECT_LT(widths[1], widths[2]);
  EXPECT_EQ(pieces_of(platform_).text.font_size(), VM_FONT_LARGE);
  vm_font_set_font_size(VM_FONT_MEDIUM);
  // Medium is set again first because the loop above ended on large; were one of these sizes
  // accepted, WATCH could measure differently from widths[1].
  for (int32_t bad : {0, 4, -1, INT32_MAX}) vm_font_set_font_size(bad);
  EXPECT_EQ(width_of("WATCH"), widths[1]);
  // About 16 pixels a line at the size the game uses.
  EXPECT_GE(pieces_of(platform_).text.line_height(), 14);
  EXPECT_LE(pieces_of(platform_).text.line_height(), 18);
}

TEST(HostTextConversion, AsciiPassesOtherBytesBecomeQuestionMarksWithinTheRoom) {
  Platform platform{vorbix::host::Config{}};
  struct Case {
    const char* src;
    int32_t dst_bytes;
    std::u16string expected;  // what dst holds, terminator excluded
    int32_t result;
  };
  // The room is counted in whole two-byte units, terminator included. Both 6 and 7 bytes make 3
  // units, so ABCDE is cut to A, B and the terminator, and the result is -1.
  const Case cases[] = {
      {"Hi there", 64, u"Hi there", 0},
      {"A\xC4\xE3z\x80", 64, u"A??z?", 0},  // a GB2312 pair is two bytes, two marks
      {"AB", 6, u"AB", 0},                  // exactly fits with its terminator
      {"ABCDE", 6, u"AB", -1},              // cut to fit, still terminated
      {"ABCDE", 7, u"AB", -1},              // an odd byte count holds no extra unit
      {"", 2, u"", 0},
  };
  for (const auto& c : cases) {
    // The largest room used is 64 bytes, 32 units, so with 40 units the check just past the room
    // stays inside the array.
    uint16_t dst[40];
    std::fill(std::begin(dst), std::end(dst), 0xBEEF);
    EXPECT_EQ(vm_gb2312_to_ucs2(dst, c.dst_bytes, c.src), c.result) << c.src;
    // Reads up to the first zero unit. The array was filled with 0xBEEF, so a missing terminator
    // would show up as extra characters.
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(dst)), c.expected) << c.src;
    // Half the byte count is the index of the first unit past the room: 3 for 6 or 7 bytes, 1 for
    // 2 bytes.
    EXPECT_EQ(dst[c.dst_bytes / 2], 0xBEEF) << "wrote past the room: " << c.src;
    EXPECT_EQ(vm_wstrlen(dst), static_cast<int32_t>(c.expected.size()));
  }
  uint16_t dst[4] = {0xBEEF, 0xBEEF, 0xBEEF, 0xBEEF};
  // One byte cannot hold even the terminator, so this counts as no room and is an error, not a cut
  // text; dst must stay untouched.
  for (int32_t no_room : {0, 1, -2}) EXPECT_LT(vm_gb2312_to_ucs2(dst, no_room, "A"), 0);
  EXPECT_LT(vm_gb2312_to_ucs2(nullptr, 8, "A"), 0);
  EXPECT_LT(vm_gb2312_to_ucs2(dst, 8, nullptr), 0);
  EXPECT_EQ(dst[0], 0xBEEF);
  EXPECT_EQ(vm_wstrlen(nullptr), 0);
}

TEST_F(HostText, DrawnTextMatchesTheGolden) {
  clear();
  struct Line {
    int32_t size;
    int32_t y;
    std::u16string text;
    uint16_t colour;
  };
  const Line lines[] = {
      {VM_FONT_SMALL, 2, u"Small: Vorbix 0123456789", 0x0000},
      {VM_FONT_MEDIUM, 18, u"APPLE ICE CREAM XMAS", 0x0000},
      {VM_FONT_MEDIUM, 38, u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", 0xF800},
      {VM_FONT_MEDIUM, 58, u"abcdefghijklmnopqrstuvwxyz", 0x07E0},
      {VM_FONT_MEDIUM, 78, u"Box for \u4E2D and \u00E9.", 0x001F},
      {VM_FONT_LARGE, 98, u"Large: QUEEN gjpqy", 0x0000},
  };
  // All lines go onto the same cleared layer, each at its own y, and make up one picture. Changing
  // a text, size, colour or position here changes what the golden has to hold.
  for (const auto& line : lines) {
    vm_font_set_font_size(line.size);
    vm_graphic_textout(buffer_, 4, line.y, units(line.text), static_cast<int32_t>(line.text.size()),
                       line.colour);
  }
  // Only the top 124 rows are compared; the last line starts at row 98.
  constexpr int kHeight = 124;
  EXPECT_TRUE(vorbix::test::matches_golden(
      "host_text_fonts", {pixels(), std::size_t{vorbix::host::kScreenWidth} * kHeight},
      vorbix::host::kScreenWidth, kHeight));
}

TEST_F(HostText, ClippedTextIsTheUnclippedTextCut) {
  vm_font_set_font_size(VM_FONT_LARGE);
  const std::string text = "W@gj|";
  constexpr int32_t kRefX = 80, kRefY = 150;
  // The text must lie wholly inside the layer here, because every clipped picture below is checked
  // against this one.
  const auto reference = drawn(text, kRefX, kRefY);
  const int w = vorbix::host::kScreenWidth, h = vorbix::host::kScreenHeight;
  // The same text across each edge and corner of the layer.
  const int32_t places[][2] = {{-7, 100},    {w - 9, 100}, {100, -11},
                               {100, h - 6}, {-7, -11},    {w - 9, h - 6}};
  for (const auto& p : places) {
    const auto clipped = drawn(text, p[0], p[1]);
    int inked = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Moves a pixel from the clipped picture to the same spot of the text in the reference.
        // With the text at (-7, 100), pixel (0, 100) maps to (87, 150), seven columns into the
        // text.
        const int rx = x - p[0] + kRefX, ry = y - p[1] + kRefY;
        const bool in_ref = rx >= 0 && rx < w && ry >= 0 && ry < h;
        // A pixel that maps to a place outside the reference has no counterpart there and must be
        // paper.
        const uint16_t want = in_ref ? reference[ry * w + rx] : kPaper;
        ASSERT_EQ(clipped[y * w + x], want) << "text at " << p[0] << "," << p[1];
        // Counts the ink expected in view, so a place where the text is cut away entirely cannot
        // pass by comparing paper with paper.
        inked += want == kInk;
      }
    }
    EXPECT_GT(inked, 0) << "nothing of the text left at " << p[0] << "," << p[1];
  }
  // The clip in force cuts the same way.
  vm_graphic_set_clip(kRefX + 3, kRefY + 4, kRefX + 20, kRefY + 12);
  const auto in_clip = drawn(text, kRefX, kRefY);
  // The snapshot is already taken; the reset keeps the clip from affecting later drawing.
  vm_graphic_reset_clip();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The right and bottom edges are exclusive: x runs from 83 to 99 and y from 154 to 161.
      const bool inside = x >= kRefX + 3 && x < kRefX + 20 && y >= kRefY + 4 && y < kRefY + 12;
      ASSERT_EQ(in_clip[y * w + x], inside ? reference[y * w + x] : kPaper) << x << "," << y;
    }
  }
}

TEST_F(HostText, FarOffTextUnknownBuffersAndBadLengthsDrawNothing) {
  const std::vector<uint16_t> blank(kPixels, kPaper);
  // Positions at the ends of the int32 range, where adding a glyph's width or height can overflow:
  // from INT32_MAX - 3, more than three pixels of advance already does.
  const int32_t far[][2] = {{INT32_MIN, 0}, {INT32_MAX - 3, 0}, {0, INT32_MIN}, {0, INT32_MAX}};
  for (const auto& p : far) EXPECT_EQ(drawn("WWWW", p[0], p[1]), blank) << p[0] << "," << p[1];
  const auto t = ucs2("WW");
  clear();
  for (int32_t length : {0, -1, INT32_MIN})
    vm_graphic_textout(buffer_, 10, 10, units(t), length, kInk);
  vm_graphic_textout(buffer_, 10, 10, nullptr, 5, kInk);
  EXPECT_EQ(std::vector<uint16_t>(pixels(), pixels() + kPixels), blank);
  // A length past the terminator stops at the terminator.
  const auto two = drawn("WW", 10, 10);
  clear();
  // two was drawn with the true length, 2, so an equal picture shows that nothing was read as text
  // beyond the terminator.
  vm_graphic_textout(buffer_, 10, 10, units(t), INT32_MAX, kInk);
  EXPECT_EQ(std::vector<uint16_t>(pixels(), pixels() + kPixels), two);
  // Memory the platform never handed out is left alone.
  std::vector<uint16_t> foreign(64 * 64, kPaper);
  // The vector is large enough for glyphs to land in, so an unchanged copy means that the address
  // was not accepted as a drawing target.
  vm_graphic_textout(reinterpret_cast<uint8_t*>(foreign.data()), 0, 0, units(t), 2, kInk);
  EXPECT_EQ(foreign, std::vector<uint16_t>(64 * 64, kPaper));
  // There is nothing to compare for a null buffer; the call just has to return.
  vm_graphic_textout(nullptr, 0, 0, units(t), 2, kInk);
}

}  // namespace
