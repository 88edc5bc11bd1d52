// SPDX-License-Identifier: Apache-2.0
// PNG files of RGB565 pictures: screenshots, goldens and rendered resources.
//
// A 565 pixel is widened to 888 by bit replication (a 5-bit value v becomes
// v << 3 | v >> 2, a 6-bit one v << 2 | v >> 4), so full white stays 0xFFFF
// and a written file reads back to exactly the pixels it was made from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vorbix::host {

struct Rgb565Image {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;  // row-major, `width` pixels a row
};

// Writes `pixels` (width * height values) as an 8-bit RGB PNG; throws
// std::runtime_error naming the file when it cannot be written.
void write_png(const std::filesystem::path& file, std::span<const uint16_t> pixels, int width,
               int height);

// Larger PNG files are refused unread: 64 M pixels, far beyond any screen.
inline constexpr uint64_t kMaxPngPixels = uint64_t{1} << 26;

// Reads any PNG libpng understands, keeping the top 5/6/5 bits of each
// channel (alpha is dropped against black); throws std::runtime_error naming
// the file when it is missing, malformed or too large.
Rgb565Image read_png(const std::filesystem::path& file);

}  // namespace vorbix::host
