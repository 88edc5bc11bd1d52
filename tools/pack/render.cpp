#include "tools/pack/render.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/canvas.h"
#include "host/core/heap.h"
#include "host/core/png_file.h"
#include "host/core/read_file.h"

namespace vorbix::pack {

void render(const std::filesystem::path& picture, const std::filesystem::path& output, int frame) {
  const std::vector<uint8_t> bytes = host::read_file(picture, "the picture");
  // The tool is no handset: the heap only has to hold one decoded picture.
  host::Heap heap(std::numeric_limits<std::size_t>::max());
  const auto canvas = host::Canvas::decode(heap, bytes);
  if (!canvas) throw std::runtime_error(picture.string() + ": not a JPEG or GIF the host decodes");
  if (frame < 1 || frame > canvas->frame_count()) {
    throw std::runtime_error(picture.string() + ": no frame " + std::to_string(frame) +
                             " (it has " + std::to_string(canvas->frame_count()) + ")");
  }
  const host::Surface& surface = canvas->frame(frame);
  host::write_png(output,
                  {surface.pixels, static_cast<std::size_t>(surface.width) * surface.height},
                  surface.width, surface.height);
}

}  // namespace vorbix::pack
