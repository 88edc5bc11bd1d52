// SPDX-License-Identifier: Apache-2.0
// The LZW-compressed data of one GIF image, decoded to colour indices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vorbix::host {

// Holds the string table (24 KB), so one decoder serves every image of
// a file.
class GifLzw {
 public:
  GifLzw();

  // Decodes an image's data (its minimum code size byte, then its
  // sub-blocks; `data` may run on past them) into the `count` indices of
  // `out`, in the order the file holds them. What follows the last pixel's
  // code is not read. false for a code size over 8, a code that names no
  // string yet, an end code before the last pixel, or sub-blocks that end
  // before it.
  bool decode(std::span<const uint8_t> data, uint8_t* out, std::size_t count);

 private:
  // A string: its last index in the low byte, its first in the next, the
  // code of all but its last index above them.
  std::vector<uint32_t> strings_;
  std::vector<uint16_t> length_;
};

}  // namespace vorbix::host
