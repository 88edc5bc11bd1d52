// SPDX-License-Identifier: Apache-2.0
// The one conversion between 8-bit channels and the platform's RGB565
// pixels, used by every reader and writer of pictures in the host.
#pragma once

#include <cstdint>

namespace vorbix::host {

// Keeps the top 5/6/5 bits of each channel.
inline uint16_t rgb888_to_rgb565(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// Widens by bit replication, so 0 stays 0, the top value becomes 255, and
// converting back gives the same pixel.
inline void rgb565_to_rgb888(uint16_t pixel, uint8_t rgb[3]) {
  const unsigned r = pixel >> 11 & 0x1F;
  const unsigned g = pixel >> 5 & 0x3F;
  const unsigned b = pixel & 0x1F;
  rgb[0] = static_cast<uint8_t>(r << 3 | r >> 2);
  rgb[1] = static_cast<uint8_t>(g << 2 | g >> 4);
  rgb[2] = static_cast<uint8_t>(b << 3 | b >> 2);
}

}  // namespace vorbix::host
