/*
 * Decodes the compiled-in PNG to RGBA bytes and hands them to SDL as the window's icon; a failure
 * on the way leaves the window's icon as it was.
 */
#include "host/desktop/window_icon.h"

#include <png.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vorbix::desktop {

void set_window_icon(SDL_Window* window) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, kWindowIconPng.data(), kWindowIconPng.size())) {
    return;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return;
  const int width = static_cast<int>(image.width);
  const int height = static_cast<int>(image.height);
  // The surface borrows the pixels rather than copying them, so the vector is declared first and
  // outlives it.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> icon(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                         SDL_PIXELFORMAT_RGBA32),
      &SDL_FreeSurface);
  if (icon) SDL_SetWindowIcon(window, icon.get());
}

}  // namespace vorbix::desktop
