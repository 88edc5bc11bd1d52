// vorbix-pack render: a picture resource as the host decodes it, to PNG.
#pragma once

#include <filesystem>

namespace vorbix::pack {

// Decodes `picture` (JPEG or GIF) with the host's own decoder and writes
// frame `frame` (from 1) to `output`; throws std::runtime_error naming the
// file and the fault.
void render(const std::filesystem::path& picture, const std::filesystem::path& output, int frame);

}  // namespace vorbix::pack
