/*
 * Compares two RGB565 pictures pixel by pixel and reports the outcome as a count with the first
 * mismatch, as a picture for the eye or as a sentence. The functions keep no state between calls:
 * the Difference that compare_pixels fills in is what describe turns into text, while diff_picture
 * works from the pixels alone.
 */
#include "host/headless/golden.h"

#include <cstdio>

namespace vorbix::headless {

namespace {

constexpr uint16_t kMagenta = 0xF81F;

// White, 0xFFFF, gives (62 + 63 + 62) / 3 / 3 = 20, which is the highest level; red and blue then
// get 10 and green 20, so no field spills into its neighbour.
uint16_t dimmed_grey(uint16_t pixel) {
  const unsigned r = (pixel >> 11 & 0x1F) << 1;  // on the 6-bit scale of green
  const unsigned g = pixel >> 5 & 0x3F;
  const unsigned b = (pixel & 0x1F) << 1;
  const unsigned level = (r + g + b) / 3 / 3;  // a third of the brightness
  return static_cast<uint16_t>((level >> 1) << 11 | level << 5 | (level >> 1));
}

}  // namespace

std::optional<Difference> compare_pixels(std::span<const uint16_t> expected,
                                         std::span<const uint16_t> actual, int width) {
  std::optional<Difference> difference;
  for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
    if (expected[i] == actual[i]) continue;
    if (!difference) {
      // The count starts at 0 because the increment below also counts this first pixel. With a
      // width of 240, index 330 is x 90, y 1.
      difference = Difference{0, static_cast<int>(i % width), static_cast<int>(i / width),
                              expected[i], actual[i]};
    }
    ++difference->count;
  }
  return difference;
}

std::vector<uint16_t> diff_picture(std::span<const uint16_t> expected,
                                   std::span<const uint16_t> actual) {
  std::vector<uint16_t> out(actual.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    // A pixel past the end of expected counts as different and comes out magenta.
    const bool same = i < expected.size() && expected[i] == actual[i];
    out[i] = same ? dimmed_grey(expected[i]) : kMagenta;
  }
  return out;
}

std::string describe(const Difference& d) {
  char text[128];
  std::snprintf(text, sizeof text, "%zu %s, the first at (%d, %d): expected 0x%04X, got 0x%04X",
                d.count, d.count == 1 ? "pixel differs" : "pixels differ", d.x, d.y, d.expected,
                d.actual);
  return text;
}

}  // namespace vorbix::headless
