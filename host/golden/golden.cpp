/*
 * Decides whether a drawn picture matches its stored PNG, pixel for pixel. In check, an update
 * rewrites the golden; otherwise the golden is read, the sizes are settled, and only then does
 * compare_pixels look for differences. If it finds some, diff_picture shows where they lie and
 * describe puts the count and the first position into words. Mismatches come back as text, while a
 * failed write leaves as an exception.
 */
#include "host/golden/golden.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "host/kit/png_file.h"

namespace vorbix::golden {

namespace {

constexpr uint16_t kMagenta = 0xF81F;

// White, 0xFFFF, gives 62, 63 and 62, hence level 20, which packs as 10, 20, 10 or 0x528A. Red and
// blue take half the level because they have one bit less than green.
uint16_t dimmed_grey(uint16_t pixel) {
  const unsigned r = (pixel >> 11 & 0x1F) << 1;  // on the 6-bit scale of green
  const unsigned g = pixel >> 5 & 0x3F;
  const unsigned b = (pixel & 0x1F) << 1;
  const unsigned level = (r + g + b) / 3 / 3;  // a third of the brightness
  return static_cast<uint16_t>((level >> 1) << 11 | level << 5 | (level >> 1));
}

namespace fs = std::filesystem;

void write(const fs::path& file, const Picture& picture) {
  fs::create_directories(file.parent_path());
  host::write_png(file, picture.pixels, picture.width, picture.height);
}

}  // namespace

bool update_requested() {
  const char* update = std::getenv("VORBIX_UPDATE_GOLDENS");
  // Only the exact value 1 counts; the null test comes first because a string_view must not be
  // made from a null pointer.
  return update != nullptr && std::string_view(update) == "1";
}

std::optional<std::string> check(const Places& places, std::string_view name,
                                 const Picture& actual) {
  const std::string file = std::string(name) + ".png";
  const fs::path golden = places.golden_dir / file;
  if (places.update) {
    write(golden, actual);
    return std::nullopt;
  }
  const fs::path actual_file = places.out_dir / (std::string(name) + ".actual.png");
  if (!fs::exists(golden)) {
    write(actual_file, actual);
    return golden.string() + " is missing (wrote " + actual_file.string() +
           "; VORBIX_UPDATE_GOLDENS=1 or vorbix-run --update creates the golden)";
  }
  host::Rgb565Image expected;
  try {
    expected = host::read_png(golden);
  } catch (const std::exception& e) {
    return e.what();
  }
  // 240 x 320 and 320 x 240 hold equally many pixels, so comparing by index alone would pair up
  // unrelated positions.
  if (expected.width != actual.width || expected.height != actual.height) {
    write(actual_file, actual);
    return golden.string() + " is " + std::to_string(expected.width) + " x " +
           std::to_string(expected.height) + ", the picture " + std::to_string(actual.width) +
           " x " + std::to_string(actual.height);
  }
  const auto difference = compare_pixels(expected.pixels, actual.pixels, actual.width);
  if (!difference) return std::nullopt;
  const fs::path diff_file = places.out_dir / (std::string(name) + ".diff.png");
  write(actual_file, actual);
  // Picture holds only a span, so the vector needs a name to live through the write.
  const std::vector<uint16_t> diff = diff_picture(expected.pixels, actual.pixels);
  write(diff_file, {diff, actual.width, actual.height});
  return describe(*difference) + " (wrote " + actual_file.string() + " and " + diff_file.string() +
         ")";
}

std::optional<Difference> compare_pixels(std::span<const uint16_t> expected,
                                         std::span<const uint16_t> actual, int width) {
  std::optional<Difference> difference;
  for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
    if (expected[i] == actual[i]) continue;
    if (!difference) {
      // The count starts at 0 because the increment below takes in this pixel too. With a width of
      // 240, index 4810 is x 10, y 20.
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
    // A pixel past the end of the expected picture counts as different and comes out magenta.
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

}  // namespace vorbix::golden
