// Exact comparison of the screen with a reference picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vorbix::headless {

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

}  // namespace vorbix::headless
