// SPDX-License-Identifier: Apache-2.0
// GIF pictures: every frame composed on the logical screen.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "host/platform/picture.h"

namespace vorbix::host {

bool looks_like_gif(std::span<const uint8_t> bytes);

// Frame n of the result is the whole picture as shown after the nth image:
// each image is placed at its position over what the previous ones left
// (after their disposal), with its Graphics Control Extension transparency.
// Pixels that no image covered are see-through; they get an RGB565 key that
// no visible pixel of any frame uses. Refused (nullopt) for a malformed or
// truncated file and for pictures beyond the size limits.
std::optional<DecodedPicture> decode_gif(std::span<const uint8_t> bytes,
                                         const ReservePixels& reserve);

// The logical screen's size, from the header alone.
std::optional<PictureSize> gif_size(std::span<const uint8_t> bytes);

}  // namespace vorbix::host
