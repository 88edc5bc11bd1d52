// SPDX-License-Identifier: Apache-2.0
// JPEG pictures through libjpeg-turbo, decoded straight to RGB565.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "host/platform/picture.h"

namespace vorbix::host {

bool looks_like_jpeg(std::span<const uint8_t> bytes);

// Refused (nullopt) when libjpeg reports an error or even a warning, so a
// truncated or damaged file never shows as a half-grey picture.
std::optional<DecodedPicture> decode_jpeg(std::span<const uint8_t> bytes,
                                          const ReservePixels& reserve);

// The size from the frame header (SOF), without decoding.
std::optional<PictureSize> jpeg_size(std::span<const uint8_t> bytes);

}  // namespace vorbix::host
