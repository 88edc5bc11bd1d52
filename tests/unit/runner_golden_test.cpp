// Golden comparison: the count of differing pixels, the first in reading
// order, and a diff picture that marks exactly those.
#include <gtest/gtest.h>

#include "host/headless/golden.h"

namespace vorbix::headless {
namespace {

TEST(RunnerGolden, CountsDifferencesAndFindsTheFirst) {
  const int width = 4;
  std::vector<uint16_t> expected(width * 3, 0x1234);
  EXPECT_FALSE(compare_pixels(expected, expected, width));

  std::vector<uint16_t> actual = expected;
  actual[2 * width + 1] = 0xFFFF;  // (1, 2)
  actual[1 * width + 3] = 0x0000;  // (3, 1): first in reading order
  const auto d = compare_pixels(expected, actual, width);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->count, 2u);
  EXPECT_EQ(d->x, 3);
  EXPECT_EQ(d->y, 1);
  EXPECT_EQ(d->expected, 0x1234);
  EXPECT_EQ(d->actual, 0x0000);
  EXPECT_EQ(describe(*d), "2 pixels differ, the first at (3, 1): expected 0x1234, got 0x0000");

  const auto diff = diff_picture(expected, actual);
  for (std::size_t i = 0; i < diff.size(); ++i) {
    const bool differs = expected[i] != actual[i];
    EXPECT_EQ(diff[i] == 0xF81F, differs) << i;
  }
}

}  // namespace
}  // namespace vorbix::headless
