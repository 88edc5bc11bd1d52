#include "host/kit/png_file.h"

#include <png.h>

#include <stdexcept>
#include <string>

#include "host/platform/rgb565.h"

namespace vorbix::host {

namespace {

// libpng's simplified API keeps its state in a png_image; this frees it on
// every path out, including exceptions.
struct ImageGuard {
  png_image image{};
  ImageGuard() { image.version = PNG_IMAGE_VERSION; }
  ~ImageGuard() { png_image_free(&image); }
  ImageGuard(const ImageGuard&) = delete;
  ImageGuard& operator=(const ImageGuard&) = delete;
};

std::runtime_error png_error(const char* what, const std::filesystem::path& file,
                             const png_image& image) {
  return std::runtime_error(std::string(what) + " " + file.string() + ": " + image.message);
}

}  // namespace

void write_png(const std::filesystem::path& file, std::span<const uint16_t> pixels, int width,
               int height) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw std::runtime_error("cannot write " + file.string() + ": picture size does not match");
  }
  std::vector<uint8_t> rgb(pixels.size() * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) rgb565_to_rgb888(pixels[i], &rgb[i * 3]);

  ImageGuard guard;
  guard.image.width = static_cast<png_uint_32>(width);
  guard.image.height = static_cast<png_uint_32>(height);
  guard.image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&guard.image, file.c_str(), 0, rgb.data(), 0, nullptr)) {
    throw png_error("cannot write", file, guard.image);
  }
}

Rgb565Image read_png(const std::filesystem::path& file) {
  ImageGuard guard;
  if (!png_image_begin_read_from_file(&guard.image, file.c_str())) {
    throw png_error("cannot read", file, guard.image);
  }
  // A header of a few bytes can declare far more than any screen: 30000 x
  // 30000 took 2.7 GB before a row was read (libpng's own size macro even
  // wraps in 32 bits). Counted in 64 bits and refused before allocating.
  const uint64_t pixels = uint64_t{guard.image.width} * guard.image.height;
  if (pixels > kMaxPngPixels) {
    throw std::runtime_error("cannot read " + file.string() + ": " +
                             std::to_string(guard.image.width) + " x " +
                             std::to_string(guard.image.height) + " pixels is too large");
  }
  guard.image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(static_cast<std::size_t>(pixels) * 3);
  // Black background: transparent pixels compose onto it, as onto a cleared screen.
  png_color black{0, 0, 0};
  if (!png_image_finish_read(&guard.image, &black, rgb.data(), 0, nullptr)) {
    throw png_error("cannot read", file, guard.image);
  }
  Rgb565Image picture;
  picture.width = static_cast<int>(guard.image.width);
  picture.height = static_cast<int>(guard.image.height);
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = rgb888_to_rgb565(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
  }
  return picture;
}

}  // namespace vorbix::host
