// SPDX-License-Identifier: Apache-2.0
// What the picture decoders share: the size limits and what a decode yields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorbix::host {

// Larger pictures are refused before anything is allocated for them.
inline constexpr int kMaxPictureSide = 4096;
// All frames of one picture together: far beyond what a phone game shows,
// and small enough that a 32-bit host can address it. A few bytes of GIF can
// declare 4096 x 4096 pixels times 256 frames, 8 GiB that would wrap a
// 32-bit size to nothing.
inline constexpr uint64_t kMaxPictureBytes = uint64_t{256} << 20;

// Bytes of `frames` RGB565 frames of width x height, counted in 64 bits so
// nothing wraps; nullopt for a nonpositive count or one past kMaxPictureBytes.
inline std::optional<std::size_t> picture_bytes(int width, int height, int frames) {
  if (width <= 0 || height <= 0 || frames <= 0) return std::nullopt;
  const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) *
                         static_cast<uint64_t>(frames) * sizeof(uint16_t);
  if (bytes > kMaxPictureBytes) return std::nullopt;
  return static_cast<std::size_t>(bytes);
}

struct PictureSize {
  int32_t width = 0;
  int32_t height = 0;
};

struct DecodedPicture {
  std::vector<uint16_t> delays_cs;  // one per frame
  int32_t transparent = -1;         // RGB565 key of the see-through pixels; -1 none
};

// Asked once, when the size and number of frames are known: room for
// frames * width * height RGB565 pixels, frame after frame, or null to
// refuse the decode.
using ReservePixels = std::function<uint16_t*(int width, int height, int frames)>;

}  // namespace vorbix::host
