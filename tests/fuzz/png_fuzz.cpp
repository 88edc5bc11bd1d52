// SPDX-License-Identifier: Apache-2.0
// Any bytes as a PNG file are either read into a picture of width x height
// pixels or refused with a std::runtime_error naming the file; a picture
// read writes back and reads again to the same pixels.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "host/kit/png_file.h"
#include "host/kit/temporary_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const vorbix::host::TemporaryDirectory dir("vorbix-png-fuzz-");
  const auto file = dir.path() / "in.png";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  vorbix::host::Rgb565Image picture;
  try {
    picture = vorbix::host::read_png(file);
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).find(file.string()) == std::string::npos) std::abort();
    return 0;
  }
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
    std::abort();
  }
  const auto again = dir.path() / "again.png";
  vorbix::host::write_png(again, picture.pixels, picture.width, picture.height);
  if (vorbix::host::read_png(again).pixels != picture.pixels) std::abort();
  return 0;
}
