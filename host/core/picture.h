// What the picture decoders share: the size limits and what a decode yields.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vorbix::host {

// Larger pictures are refused before anything is allocated for them.
inline constexpr int kMaxPictureSide = 4096;

struct PictureSize {
  int32_t width = 0;
  int32_t height = 0;
};

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> delays_cs;  // one per frame
  int32_t transparent = -1;         // RGB565 key of the see-through pixels; -1 none
};

// Asked once, when the size and number of frames are known: room for
// frames * width * height RGB565 pixels, frame after frame, or null to
// refuse the decode.
using ReservePixels = std::function<uint16_t*(int width, int height, int frames)>;

}  // namespace vorbix::host
