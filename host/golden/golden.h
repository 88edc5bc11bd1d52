// Golden pictures: a drawn picture compared exactly with a committed PNG, or
// written as the new golden when an update is asked for. The scenario
// runner's `golden` command and the unit tests' goldens both come here, so
// every golden fails, reports and updates the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorbix::golden {

// Where goldens are read (and updated) and where a failure leaves its
// pictures.
struct Places {
  std::filesystem::path golden_dir;
  std::filesystem::path out_dir;
  bool update = false;  // write the picture as the golden instead of comparing
};

struct Picture {
  std::span<const uint16_t> pixels;  // RGB565, `width` pixels a row
  int width = 0;
  int height = 0;
};

// True when VORBIX_UPDATE_GOLDENS=1 is set: every kind of test then rewrites
// its goldens instead of comparing.
bool update_requested();

// Compares `actual` with GOLDEN_DIR/NAME.png. Nullopt when they are equal
// (or the golden was rewritten); otherwise why not, after writing
// OUT_DIR/NAME.actual.png and, when the sizes agree, OUT_DIR/NAME.diff.png.
// Throws std::runtime_error when a picture cannot be written.
std::optional<std::string> check(const Places& places, std::string_view name,
                                 const Picture& actual);

struct Difference {
  std::size_t count = 0;  // pixels that differ
  int x = 0;              // the first of them, in reading order
  int y = 0;
  uint16_t expected = 0;
  uint16_t actual = 0;
};

// nullopt when the two pictures (same size, `width` pixels a row) are equal.
std::optional<Difference> compare_pixels(std::span<const uint16_t> expected,
                                         std::span<const uint16_t> actual, int width);

// A picture for the eye: equal pixels as a dimmed grey of the expected one,
// differing pixels in full magenta.
std::vector<uint16_t> diff_picture(std::span<const uint16_t> expected,
                                   std::span<const uint16_t> actual);

// "1234 pixels differ, the first at (10, 20): expected 0xFFFF, got 0x0000"
std::string describe(const Difference& difference);

}  // namespace vorbix::golden
