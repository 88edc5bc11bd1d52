/*
 * Saves the screen as a numbered PNG, making the folder if needed and skipping names already taken
 * so that earlier pictures are kept.
 */
#include "host/desktop/screenshot.h"

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "host/kit/png_file.h"
#include "host/platform/graphics.h"

namespace vorbix::desktop {

std::filesystem::path write_screenshot(const uint16_t* screen,
                                       const std::filesystem::path& folder) {
  // With an error code the call doesn't throw by itself, so the message can name the folder; a
  // folder that already exists is no error.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw std::runtime_error("cannot make the screenshot folder " + folder.string() + ": " +
                             error.message());
  }
  constexpr int kMaxShots = 999;
  // Counts from 1 on each call, so gaps are filled: with 001 and 003 present, the next is
  // vorbix-002.png.
  for (int n = 1; n <= kMaxShots; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "vorbix-%03d.png", n);
    const std::filesystem::path file = std::filesystem::absolute(folder / name);
    if (std::filesystem::exists(file)) continue;
    host::write_png(file, {screen, std::size_t{host::kScreenWidth} * host::kScreenHeight},
                    host::kScreenWidth, host::kScreenHeight);
    return file;
  }
  throw std::runtime_error("no free screenshot name in " + folder.string() +
                           ": vorbix-001.png to vorbix-999.png all exist");
}

}  // namespace vorbix::desktop
