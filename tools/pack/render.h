// SPDX-License-Identifier: Apache-2.0
// vorbix-pack render: a picture resource as the host decodes it, to PNG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace vorbix::pack {

// Decodes `picture` (JPEG or GIF bytes; `name` says where they came from in
// messages) with the host's own decoder and writes frame `frame` to `output`.
// Frames are numbered from 1, as the platform numbers them. Returns a line
// that says what was written; throws std::runtime_error naming the picture
// and the fault.
std::string render(std::span<const uint8_t> picture, const std::string& name,
                   const std::filesystem::path& output, int frame);

}  // namespace vorbix::pack
