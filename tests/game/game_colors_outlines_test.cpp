// SPDX-License-Identifier: Apache-2.0
// The colouring screen's letter outlines, checked point by point against the
// outline table as it was drawn up: pairs in drawing order, one letter a line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/letter_outlines.h"
#include "app/play_with_colors.h"
#include "app/vorbix.h"
#include "host/platform/platform.h"

namespace {

// clang-format off
const char* const kOutlineTable[26] = {
    "100,60 60,185 85,185 95,160 140,161 150,185 175,185 130,60 115,85 100,140 135,140 115,85 100,60 130,60 115,85",  // A
    "60,60 60,185 160,185 180,165 180,137 160,122 150,133 155,137 155,155 150,160 85,160 85,132 150,133 160,122 180,107 180,80 160,60 150,84 155,90 155,107 150,112 85,112 85,85 150,84 160,60",  // B
    "180,60 90,60 60,90 60,155 90,185 180,185 180,153 105,153 90,138 90,105 105,90 180,90 180,60",  // C
    "60,60 60,185 150,185 180,155 180,90 150,60 60,60 90,91 90,153 135,153 150,138 150,107 135,92 90,91",  // D
    "60,60 60,185 180,185 180,160 90,160 90,135 150,135 150,110 90,110 90,85 180,85 180,60",  // E
    "60,60 60,185 90,185 90,135 150,135 150,110 90,110 90,85 180,85 180,60",  // F
    "60,90 60,155 90,185 150,185 180,155 180,115 110,115 110,140 150,139 150,145 140,155 100,156 90,145 90,100 100,91 140,90 150,100 180,89 150,60 90,60",  // G
    "180,60 150,60 150,107 90,107 90,60 60,60 60,185 90,185 90,138 150,139 150,185 180,185",  // H
    "60,60 60,90 105,91 105,155 60,155 60,185 180,185 180,155 135,155 135,89 180,90 180,60",  // I
    "60,60 60,80 110,81 110,160 105,165 85,165 80,160 80,140 60,140 60,175 70,185 120,185 130,175 130,79 180,80 180,60",  // J
    "65,60 65,185 90,185 90,136 140,185 170,185 109,122 170,60 140,60 90,109 90,60",  // K
    "60,60 60,185 180,185 180,155 90,155 90,60",  // L
    "60,60 60,185 90,185 90,112 120,132 150,112 150,185 180,185 180,60 120,100",  // M
    "60,60 60,185 90,185 90,120 180,185 180,60 150,60 150,125",  // N
    "90,60 60,91 60,155 90,185 150,185 180,155 180,89 150,60 135,91 105,90 90,105 90,140 105,155 135,155 150,140 150,105 135,90 150,60",  // O
    "71,60 71,185 91,185 91,130 170,131 180,120 180,70 170,60 155,79 160,85 160,105 155,110 91,110 91,81 155,80 170,60",  // P
    "90,60 60,91 60,155 90,186 150,185 157,178 180,200 195,186 173,162 180,155 180,89 150,60 135,91 105,90 90,105 90,140 105,155 135,155 120,140 135,125 150,140 150,105 135,90 150,60",  // Q
    "71,60 71,185 91,185 91,130 150,129 160,140 160,185 180,185 180,140 170,131 180,120 180,70 170,60 155,79 160,85 160,105 155,110 91,110 91,81 155,80 170,60",  // R
    "60,70 60,125 70,135 145,134 155,145 155,150 145,160 60,160 60,185 170,185 180,175 180,120 170,110 95,110 85,100 85,95 95,85 180,85 180,60 70,60",  // S
    "60,60 60,90 105,91 105,185 135,185 135,89 180,90 180,60",  // T
    "60,60 60,175 70,185 170,185 180,175 180,60 150,60 150,145 140,155 100,155 90,145 90,60",  // U
    "60,60 120,185 180,60 150,60 120,122 90,60",  // V
    "60,185 60,60 90,60 90,133 120,113 150,133 150,60 180,60 180,185 120,145",  // W
    "60,60 99,122 60,185 90,185 120,133 150,185 180,185 141,122 180,60 150,60 120,111 90,60",  // X
    "60,60 96,132 60,185 90,185 180,60 150,60 114,111 90,60",  // Y
    "60,60 60,90 120,89 60,185 180,185 180,155 120,155 180,60",  // Z
};
// clang-format on

std::vector<std::pair<int, int>> parse_pairs(const char* text) {
  std::vector<std::pair<int, int>> pairs;
  std::istringstream in(text);
  std::string pair;
  // Extraction splits on whitespace, so each token must be one "x,y" pair with no space inside it.
  // The loop ends when the text runs out, and an empty text gives no pairs.
  while (in >> pair) {
    const auto comma = pair.find(',');
    // For "100,60" the comma is at index 3: the first three characters give 100 and those from
    // index 4 on give 60.
    pairs.emplace_back(std::stoi(pair.substr(0, comma)), std::stoi(pair.substr(comma + 1)));
  }
  return pairs;
}

// The outline hangs off the global app_cntrl, which outlives each test's platform. The destructor
// body runs before the platform member is destroyed, so the heap is still there when the
// out-of-range index makes the builder drop the outline. Otherwise the next test would start with
// a pointer into a heap that is gone.
class LetterOutlines : public ::testing::Test {
 protected:
  // The outline lives on this platform's heap: give it back before it goes.
  ~LetterOutlines() override { vorbix_colors_build_letter(LETTER_OUTLINE_COUNT); }

  // A default configuration is enough, because the tests call the outline builder directly and
  // never launch the game.
  vorbix::host::Platform platform{vorbix::host::Config{}};
};

TEST_F(LetterOutlines, EveryLetterBuildsTheTablesPointsInOrder) {
  int total = 0;
  for (int letter = 0; letter < 26; ++letter) {
    SCOPED_TRACE(std::string(1, static_cast<char>('A' + letter)));
    const auto expected = parse_pairs(kOutlineTable[letter]);
    vorbix_colors_build_letter(letter);
    // These two must be ASSERTs: they end the test before the loop below can index past the built
    // points or through a null pointer.
    ASSERT_EQ(app_cntrl.letter_point_count, static_cast<int32_t>(expected.size()));
    ASSERT_NE(app_cntrl.letter_points, nullptr);
    for (size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ(app_cntrl.letter_points[k].x, expected[k].first) << "point " << k;
      EXPECT_EQ(app_cntrl.letter_points[k].y, expected[k].second) << "point " << k;
      // The bounds are checked on the table's own numbers, and the equalities above carry them
      // over to the built points. Q's tail sets both upper limits, with x 195 in "195,186" and y
      // 200 in "180,200".
      EXPECT_GE(expected[k].first, 60);
      EXPECT_LE(expected[k].first, 195);
      EXPECT_GE(expected[k].second, 60);
      EXPECT_LE(expected[k].second, 200);
    }
    total += static_cast<int>(expected.size());
  }
  // The sum ties the constant to the table, so adding or removing a point in any letter means
  // changing the constant too.
  EXPECT_EQ(total, LETTER_OUTLINE_POINTS);
}

TEST_F(LetterOutlines, OutOfRangeLetterOrFailedAllocationLeavesNoOutline) {
  // A real outline has to exist first, or the null checks that follow would pass without anything
  // having been cleared.
  vorbix_colors_build_letter(0);
  ASSERT_NE(app_cntrl.letter_points, nullptr);
  // 26 is one past Z and -1, further down, is one before A, so both ends of the range are tried.
  vorbix_colors_build_letter(26);
  EXPECT_EQ(app_cntrl.letter_points, nullptr);
  EXPECT_EQ(app_cntrl.letter_point_count, 0);
  vorbix_colors_build_letter(-1);
  EXPECT_EQ(app_cntrl.letter_points, nullptr);

  platform.fail_allocation(1);
  // Letter 1 is a valid index, so a null outline here comes from the failed allocation and not
  // from the range check.
  vorbix_colors_build_letter(1);
  EXPECT_EQ(app_cntrl.letter_points, nullptr);
  EXPECT_EQ(app_cntrl.letter_point_count, 0);
  // Letter 0's outline was the one built successfully, so zero bytes in use shows it was freed and
  // not merely forgotten when the pointer was cleared.
  EXPECT_EQ(platform.stats().heap_in_use, 0u);
}

}  // namespace
