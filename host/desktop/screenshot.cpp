#include "host/desktop/screenshot.h"

#include <cstdio>
#include <stdexcept>

#include "host/core/graphics.h"
#include "host/core/png_file.h"

namespace vorbix::desktop {

std::filesystem::path write_screenshot(const uint16_t* screen) {
  constexpr int kMaxShots = 999;
  for (int n = 1; n <= kMaxShots; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "vorbix-%03d.png", n);
    const std::filesystem::path file = std::filesystem::absolute(name);
    if (std::filesystem::exists(file)) continue;
    host::write_png(file, {screen, std::size_t{host::kScreenWidth} * host::kScreenHeight},
                    host::kScreenWidth, host::kScreenHeight);
    return file;
  }
  throw std::runtime_error("no free screenshot name: vorbix-001.png to vorbix-999.png all exist");
}

}  // namespace vorbix::desktop
