// SPDX-License-Identifier: Apache-2.0
// Text layout: the word wrap, line storage and the build's argument check.
//
// The wrap runs on a synthetic font whose widths make the break points easy
// to follow: every lower-case letter is 10 pixels, the space 5, the dot 1.
#include <optional>

#include "tests/unit/textcontrol_fixture.h"

namespace {

// Both rows have 28 entries that pair up by position: the 26 letters get A, which is 10, the dot
// gets 1 and the space 5.
const char kSyntheticTable[] =
    "abcdefghijklmnopqrstuvwxyz. \r\n"
    "AAAAAAAAAAAAAAAAAAAAAAAAAA15\r\n";

using Lines = std::vector<std::optional<std::string>>;

// `line` is the text line, counted from 0, at which the image starts. Lines above it keep the full
// width.
struct InlineImage {
  int width;
  int height;
  int line;
};

// One text with the lines it must give. `line_count` can be larger than the number of stored
// lines, and the entries left over are then null, which is not the same as an empty string.
struct Wrap {
  const char* name;
  std::string text;
  int32_t width;
  std::optional<InlineImage> image;
  int32_t line_count;
  Lines lines;  // every entry of text_part, null ones included
};
void PrintTo(const Wrap& c, std::ostream* out) {
  *out << c.name;
}

class WrapTest : public TextControlTest, public ::testing::WithParamInterface<Wrap> {
 protected:
  // Starts without loading the package's fonts, so font 0 has only the synthetic widths and font 1
  // has none.
  void SetUp() override {
    start(false);
    install_width_table(0, kSyntheticTable);
  }
};

TEST_P(WrapTest, BreaksLinesWhereTheWidthRunsOut) {
  const Wrap& w = GetParam();
  TextItem item{};
  if (w.image) {
    // Any size other than 0 marks the image as present. The wrap needs only its width and height,
    // so no picture is loaded.
    item.image_img.size = 1;
    item.image_img.property.width = static_cast<uint16_t>(w.image->width);
    item.image_img.property.height = static_cast<uint16_t>(w.image->height);
    item.image_line = w.image->line;
  }
  EXPECT_EQ(mre_textcontrol_update_textparts(w.text.c_str(), 0, 0, 0, w.width, 100, 0, &item), 0);
  EXPECT_EQ(item.line_count, w.line_count);
  Lines lines;
  for (int32_t i = 0; item.text_part != nullptr && i < item.line_count; ++i) {
    // Keeps a null entry apart from an empty line, since the expected lists contain both.
    lines.push_back(item.text_part[i] ? std::optional<std::string>(item.text_part[i])
                                      : std::nullopt);
  }
  EXPECT_EQ(lines, w.lines);
  EXPECT_TRUE(logged("mre_textcontrol_update_textparts :begin"));
  EXPECT_TRUE(logged("mre_textcontrol_update_textparts : end"));

  // The lines belong to the caller, who can give every byte back.
  const std::size_t heap = platform_->stats().heap_in_use;
  mre_textcontrol_free_textparts(&item);
  EXPECT_EQ(item.text_part, nullptr);
  EXPECT_LE(platform_->stats().heap_in_use, heap);
}

// Stands in the lists below for an entry that was counted but never stored.
const auto n = std::nullopt;

// A line may fill the width exactly: at 45, "abcd" and the space fit, "e" does not, and the break
// falls on that space, which is dropped. At 42 the space itself overflows (40 + 5) and opens the
// next line; it is lost only if that line is broken again. Empty lines count, but stored ones move
// up, so the null entry comes last. An image 20 high holds two rows and one 40 high holds three. A
// width too small for any glyph still takes one per line, so the wrap always moves on.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, WrapTest,
    ::testing::Values(
        Wrap{"Fits", "abc", 100, {}, 1, {"abc"}}, Wrap{"Empty", "", 100, {}, 0, {}},
        Wrap{"BreakAtTheSpaceBeforeTheOverflowingWord", "abcd efgh", 45, {}, 2, {"abcd", "efgh"}},
        Wrap{"OverflowingSpaceStartsTheLastLine", "abcd efg", 42, {}, 2, {"abcd", " efg"}},
        Wrap{"OverflowingSpaceDroppedWhenBrokenAgain",
             "abcd efg hij",
             42,
             {},
             3,
             {"abcd", "efg", "hij"}},
        Wrap{"WordWiderThanTheAreaIsCut", "abcdefgh", 35, {}, 3, {"abc", "def", "gh"}},
        Wrap{"TwoSpacesBrokenAtTheSecond", "ab  cd", 27, {}, 2, {"ab ", " cd"}},
        Wrap{"TwoSpacesBrokenAfterThem", "ab  cd", 35, {}, 2, {"ab ", "cd"}},
        Wrap{"LineFeedEndsTheLine", " ab\ncd\n", 100, {}, 2, {"ab", "cd"}},
        Wrap{"EmptyLineCountedNotStored", "ab\n\ncd", 100, {}, 3, {"ab", "cd", n}},
        Wrap{"InlineImageRowsAreNarrower",
             "aaaaa bb cc dd ee ff gg hh ii",
             60,
             InlineImage{25, 40, 1},
             7,
             {"aaaaa", "bb", "cc", "dd", "ee ff", "gg hh", "ii"}},
        // Lines held empty by the image keep their places, stored empty.
        Wrap{"InlineImageWiderThanTheAreaLeavesItsRowsEmpty",
             "ab cd",
             40,
             InlineImage{40, 20, 0},
             4,
             {"", "", "ab", "cd"}},
        Wrap{"InlineImageLeavingLessThanTheNextGlyphHoldsItsOtherRows",
             ". a",
             60,
             InlineImage{50, 20, 0},
             3,
             {".", "", "a"}},
        Wrap{"AreaNarrowerThanAGlyphTakesOneEachLine", "abc", 5, {}, 3, {"a", "b", "c"}},
        Wrap{"NegativeAreaTakesOneEachLine", "a b", -20, {}, 3, {"a", "b", n}},
        Wrap{"LinesHaveNoLengthCap", std::string(200, '.'), 220, {}, 1, {std::string(200, '.')}}),
    [](const ::testing::TestParamInfo<Wrap>& info) { return std::string(info.param.name); });

using LayoutTest = TextControlTest;

TEST_F(LayoutTest, FontThatDidNotLoadMeasuresNothing) {
  start(false);
  install_width_table(0, kSyntheticTable);
  TextItem item{};
  // The last number picks font 1, whose widths are all 0, so nothing ever overflows the 30 pixels.
  // With font 0 the same text would be 65 wide and be broken.
  mre_textcontrol_update_textparts("abc def", 0, 0, 0, 30, 100, 1, &item);
  ASSERT_EQ(item.line_count, 1);
  EXPECT_STREQ(item.text_part[0], "abc def");
}

TEST_F(LayoutTest, ParamInitSetsTheTextAreaAndLaysOutEveryItem) {
  start(false);
  install_width_table(0, kSyntheticTable);
  TextItem items[2] = {};
  items[0].text = "abcd efgh";
  items[1].text = "ab";
  TextPanelParams params{};
  params.x = 10;
  params.y = 40;
  // The text area is the panel less 10 pixels on the left and right and 5 at the top: x 10 + 10, y
  // 40 + 5, width 65 - 20, height 100 - 5. Nothing is taken off at the bottom.
  params.width = 65;  // a text area of 45
  params.height = 100;
  params.text_total_number = 2;
  TextPanelState state{};
  mre_textcontrol_param_init(&params, &state, items);
  EXPECT_EQ(state.text_x, 20);
  EXPECT_EQ(state.text_y, 45);
  EXPECT_EQ(state.text_width, 45);
  EXPECT_EQ(state.text_height, 95);
  EXPECT_EQ(items[0].line_count, 2);
  EXPECT_EQ(items[1].line_count, 1);
  EXPECT_TRUE(logged("mre_textcontrol_param_init:begin"));
  EXPECT_TRUE(logged("mre_textcontrol_param_init: end"));
}

TEST_F(LayoutTest, NullTextLeavesTheItemAsItWas) {
  start(false);
  char* kept[1] = {nullptr};
  TextItem item{};
  // The array and the count are arbitrary markers. The call must return before it touches either,
  // and it must not free the array, which lies on the stack.
  item.text_part = kept;
  item.line_count = 7;
  EXPECT_EQ(mre_textcontrol_update_textparts(nullptr, 0, 0, 0, 100, 100, 0, &item), -1);
  EXPECT_TRUE(logged("mre_textcontrol_update_textparts: string NULL"));
  EXPECT_EQ(item.text_part, kept);
  EXPECT_EQ(item.line_count, 7);
}

TEST_F(LayoutTest, FailedLineArrayKeepsTheCountButNoArray) {
  start(false);
  install_width_table(0, kSyntheticTable);
  TextItem item{};
  platform_->fail_allocation(3);  // the private copy, the wrapped text, then the array
  EXPECT_EQ(mre_textcontrol_update_textparts("ab\ncd", 0, 0, 0, 100, 100, 0, &item), -4);
  EXPECT_TRUE(logged("mre_textcontrol_string_part: text_part malloc failed"));
  EXPECT_TRUE(logged("mre_textcontrol_string_part: text_param->text_part malloc failed"));
  // After this failure the count is 2 while the array is null, so code that walks the lines has to
  // test the pointer and not rely on the count.
  EXPECT_EQ(item.line_count, 2);
  EXPECT_EQ(item.text_part, nullptr);
}

// The walk reads a copy of the text that it gives back; the line array and
// every line come zero-filled, an empty text's array of no lines included.
TEST_F(LayoutTest, WorksOnAPrivateCopyAndZeroFillsTheLines) {
  start(false);
  install_width_table(0, kSyntheticTable);
  const std::vector<std::string_view> heap_calls = {"vm_malloc(", "vm_calloc(", "vm_free("};
  // Clears the calls made during the setup, so that the next traced() returns only those of the
  // layout.
  traced(heap_calls);
  TextItem item{};
  ASSERT_EQ(mre_textcontrol_update_textparts("ab\n\ncd", 0, 0, 0, 100, 100, 0, &item), 0);
  const std::vector<std::string> calls = traced(heap_calls);
  // Each entry is the beginning of a call, in the exact order expected. A size is given where it
  // matters: 7 is the six characters of the text plus the terminator, and 3 is "ab" or "cd" with
  // its own. An open bracket alone accepts any size or pointer.
  const std::vector<std::string> expected = {
      "vm_malloc(7)",  // the copy
      "vm_malloc(",    // the wrapped text
      "vm_free(",      // the copy released
      "vm_calloc(" + std::to_string(3 * sizeof(char*)) +
          ")",  // three lines, the empty one not stored
      "vm_calloc(3)",
      "vm_calloc(3)",
      "vm_free(",  // the wrapped text released
  };
  // Has to stop the test on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(calls.size(), expected.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].rfind(expected[i], 0), 0u) << calls[i] << " is not " << expected[i];
  }
  mre_textcontrol_free_textparts(&item);

  ASSERT_EQ(mre_textcontrol_update_textparts("", 0, 0, 0, 100, 100, 0, &item), 0);
  EXPECT_EQ(item.line_count, 0);
  // An empty text still gets an array, so a null pointer means failure and not "no lines". The
  // array must be freed like any other.
  EXPECT_NE(item.text_part, nullptr);
  const std::vector<std::string> empty = traced(heap_calls);
  EXPECT_TRUE(std::any_of(empty.begin(), empty.end(), [](const std::string& call) {
    return call.rfind("vm_calloc(0)", 0) == 0;
  }));
  mre_textcontrol_free_textparts(&item);
}

// One set of arguments with the message expected for it. An empty `line` means the arguments are
// good and nothing may be logged.
struct Check {
  const char* name;
  int32_t layer;
  bool buffer;
  int32_t total;
  int null_text;  // index of the item without text, -1: none
  const char* line;
};
void PrintTo(const Check& c, std::ostream* out) {
  *out << c.name;
}

class CheckParamTest : public TextControlTest, public ::testing::WithParamInterface<Check> {};

TEST_P(CheckParamTest, ReportsTheFirstFault) {
  const Check& c = GetParam();
  start(false);
  TextItem items[3] = {};
  const char* texts[3] = {"a", "b", "c"};
  // All three items are filled whatever the count says, so a null text can also be placed beyond
  // it.
  for (int i = 0; i < 3; ++i) items[i].text = i == c.null_text ? nullptr : texts[i];
  TextPanelParams params{};
  params.text_total_number = c.total;
  TextPanelState state{};
  uint8_t pixels[4] = {};
  const int32_t result =
      mre_textcontrol_check_param(items, &params, &state, c.layer, c.buffer ? pixels : nullptr);
  if (c.line[0] == '\0') {
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(log_.empty());
  } else {
    EXPECT_EQ(result, -1);
    // Exactly one line may appear, even where the arguments hold two faults: the check stops at
    // the first.
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(c.line), std::string::npos) << log_[0];
  }
}

// The order is layer, pointers, count, then texts. Two cases carry a pair of faults to pin it:
// layer -1 with a null buffer reports the layer, and a count of 0 with a null first text reports
// the count. Only texts below the count are looked at, so with a count of 2 a null at index 2
// passes.
INSTANTIATE_TEST_SUITE_P(
    Faults, CheckParamTest,
    ::testing::Values(
        Check{"Fine", 0, true, 3, -1, ""},
        Check{"LayerBeforeNullPointer", -1, false, 3, -1,
              "mre_textcontrol_check_param : Invalid layer"},
        Check{"NullBuffer", 0, false, 3, -1, "mre_textcontrol_check_param : null pointer"},
        Check{"CountBeforeNullText", 0, true, 0, 0,
              "mre_textcontrol_check_param :text_total_number invalid(0)"},
        Check{"NullText", 0, true, 3, 1, "mre_textcontrol_check_param :text_list[1] null pointer"},
        Check{"NullTextBeyondTheCount", 0, true, 2, 2, ""}),
    [](const ::testing::TestParamInfo<Check>& info) { return std::string(info.param.name); });

}  // namespace
