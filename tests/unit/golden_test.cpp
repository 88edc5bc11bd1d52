// The golden check: equal pictures pass; a missing, differently sized or
// different golden fails saying why and leaves the pictures to look at; an
// update writes the golden instead.
#include "host/golden/golden.h"

#include <gtest/gtest.h>

#include "host/kit/png_file.h"
#include "host/kit/temporary_directory.h"

namespace vorbix::golden {
namespace {

TEST(Golden, CountsDifferencesAndFindsTheFirst) {
  const int width = 4;
  std::vector<uint16_t> expected(width * 3, 0x1234);
  EXPECT_FALSE(compare_pixels(expected, expected, width));

  std::vector<uint16_t> actual = expected;
  // The two differences are at indexes 9 and 7. The scan runs row by row, so 7, at (3, 1), is
  // reported although its x is the larger.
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
  // Checked both ways: a differing pixel is marked 0xF81F and an equal one must not be.
  for (std::size_t i = 0; i < diff.size(); ++i) {
    const bool differs = expected[i] != actual[i];
    EXPECT_EQ(diff[i] == 0xF81F, differs) << i;
  }
}

TEST(Golden, ChecksUpdatesAndLeavesWhatFailed) {
  const host::TemporaryDirectory dir("vorbix-golden-");
  // Neither directory is made here: check has to create out for the failed picture and golden for
  // the update.
  const Places compare{dir.path() / "golden", dir.path() / "out", false};
  Places update = compare;
  update.update = true;
  const std::vector<uint16_t> picture = {1, 2, 3, 4, 5, 6};
  std::vector<uint16_t> changed = picture;
  // Index 4 in a picture 3 wide is (1, 1), since 4 = 1 * 3 + 1.
  changed[4] = 9;
  const auto exists = [&](const char* file) {
    return std::filesystem::exists(dir.path() / "out" / file);
  };

  const auto missing = check(compare, "p", {picture, 3, 2});
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->find("is missing"), std::string::npos) << *missing;
  EXPECT_TRUE(exists("p.actual.png"));

  // The steps build on each other: this update writes the golden that the checks below compare
  // with, and an empty result means success.
  EXPECT_FALSE(check(update, "p", {picture, 3, 2}));
  EXPECT_EQ(host::read_png(dir.path() / "golden" / "p.png").pixels, picture);
  EXPECT_FALSE(check(compare, "p", {picture, 3, 2}));

  const auto differs = check(compare, "p", {changed, 3, 2});
  ASSERT_TRUE(differs);
  EXPECT_NE(differs->find("1 pixel differs, the first at (1, 1)"), std::string::npos) << *differs;
  EXPECT_TRUE(exists("p.diff.png"));

  // The same six pixels, so only the size can be the reason for the failure.
  const auto resized = check(compare, "p", {picture, 2, 3});
  ASSERT_TRUE(resized);
  EXPECT_NE(resized->find("is 3 x 2, the picture 2 x 3"), std::string::npos) << *resized;
}

}  // namespace
}  // namespace vorbix::golden
