// SPDX-License-Identifier: Apache-2.0
// Panel description files for `vorbix-run panel FILE`: what a good file
// gives, and the line a bad one is refused at.
#include <gtest/gtest.h>

#include <string>

#include "host/headless/panel_file.h"

namespace {

using vorbix::headless::PanelDescription;
using vorbix::headless::PanelFileError;
using vorbix::headless::parse_panel_description;

// A single file covers the whole syntax: decimal, hex and negative numbers, a CRLF line end, blank
// lines, and comments both alone and after a setting.
TEST(PanelFileTest, ReadsThePanelAndItsItems) {
  const PanelDescription panel = parse_panel_description(
      "# a comment\n"
      "rect 10 -20 200 0x64   # trailing comment\r\n"
      "mode pages\n"
      "page-height 40\n"
      "font 1\n"
      "background-color 0xFFFF\n"
      "separator-color 31\n"
      "thumb-color 0xF800\n"
      "background-image background.jpg\n"
      "prev-arrow arrow.jpg 0 200\n"
      "next-arrow arrow_1.jpg 211 200\n"
      "\n"
      "item\n"
      "text Two  spaces, # kept,\n"
      "text \\x41\\n\\\\ \n"
      "color 0x07E0\n"
      "tile back.jpg\n"
      "image a.gif right 2\n"
      "item\n"
      "image b.gif 7 0\n",
      "p.panel");
  EXPECT_EQ(panel.x, 10);
  EXPECT_EQ(panel.y, -20);
  EXPECT_EQ(panel.width, 200);
  EXPECT_EQ(panel.height, 100);
  // The mode's word is stored as its number, here 2 for "pages".
  EXPECT_EQ(panel.mode, 2);
  EXPECT_EQ(panel.page_height, 40);
  EXPECT_EQ(panel.font, 1);
  EXPECT_EQ(panel.background_color, 0xFFFF);
  EXPECT_EQ(panel.separator_color, 31);
  EXPECT_EQ(panel.thumb_color, 0xF800);
  EXPECT_EQ(panel.background_image, "background.jpg");
  EXPECT_EQ(panel.prev_arrow.name, "arrow.jpg");
  EXPECT_EQ(panel.next_arrow.x, 211);
  EXPECT_EQ(panel.next_arrow.y, 200);
  ASSERT_EQ(panel.items.size(), 2u);
  // A text runs to the end of its line, so double spaces, the '#' and the trailing space all stay.
  // A second text line is joined on with nothing in between, and a line break has to be written as
  // \n. The escape \x41 gives "A".
  EXPECT_EQ(panel.items[0].text, "Two  spaces, # kept,A\n\\ ");
  EXPECT_EQ(panel.items[0].background_color, 0x07E0);
  EXPECT_EQ(panel.items[0].tile, "back.jpg");
  EXPECT_EQ(panel.items[0].image, "a.gif");
  // The alignment can be a word or a plain number: "right" becomes 0, and the second item's 7 is
  // kept as it is.
  EXPECT_EQ(panel.items[0].image_align, 0);
  EXPECT_EQ(panel.items[0].image_line, 2);
  // An item without a text line gets an empty string.
  EXPECT_EQ(panel.items[1].text, "");
  EXPECT_EQ(panel.items[1].image_align, 7);
}

// A faulty file and a piece of the message it must cause. Only that piece has to occur, so a case
// can leave out the line number.
struct Bad {
  const char* name;
  const char* text;
  const char* message;
};
void PrintTo(const Bad& c, std::ostream* out) {
  *out << c.name;
}

class PanelFileErrorTest : public ::testing::TestWithParam<Bad> {};

TEST_P(PanelFileErrorTest, NamesTheLineAndWhy) {
  try {
    parse_panel_description(GetParam().text, "p.panel");
    // Reached only if the parser accepts the text. An exception of another type is not caught
    // below and fails the test as well.
    FAIL() << "accepted";
  } catch (const PanelFileError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
        << error.what();
  }
}

// Lines count from 1. A missing rect or item is known only once the whole text is read, so those
// two messages name the file without a line. The upper limits lie just below the values tried:
// 0x10000 is one more than 65535, and font 2 one more than 1. "\x00" is refused although it has
// two digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, PanelFileErrorTest,
    ::testing::Values(
        Bad{"UnknownSetting", "rect 0 0 1 1\nitem\nsize 3\n", "p.panel:3: unknown setting 'size'"},
        Bad{"ItemSettingBeforeItem", "rect 0 0 1 1\ntext hello\n",
            "p.panel:2: 'text' belongs to an item"},
        Bad{"WrongWordCount", "rect 0 0 1\n", "p.panel:1: usage: rect X Y WIDTH HEIGHT"},
        Bad{"NotANumber", "rect 0 0 wide 1\n", "p.panel:1: the width must be an integer"},
        Bad{"ColourOutOfRange", "background-color 0x10000\n", "must be in 0..65535"},
        Bad{"UnknownMode", "mode scroll\n", "p.panel:1: the mode (list, single, pages"},
        Bad{"FontOutOfRange", "font 2\n", "p.panel:1: the font must be in 0..1"},
        Bad{"BadEscape", "rect 0 0 1 1\nitem\ntext a\\q\n", "p.panel:3: unknown escape '\\q'"},
        Bad{"NulEscape", "rect 0 0 1 1\nitem\ntext a\\x00\n", "p.panel:3: '\\x' takes two"},
        Bad{"NoRect", "item\n", "p.panel: no 'rect"},
        Bad{"NoItem", "rect 0 0 1 1\n", "p.panel: no 'item'"}),
    [](const ::testing::TestParamInfo<Bad>& info) { return std::string(info.param.name); });

// A file that cannot be read throws the same type as a syntax fault, so a caller can handle both
// in one place.
TEST(PanelFileTest, UnreadableFileIsAnError) {
  EXPECT_THROW(vorbix::headless::read_panel_file("no/such.panel"), PanelFileError);
}

}  // namespace
