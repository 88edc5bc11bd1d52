/*
 * Turns picture bytes into a PNG in one pass: decode, check the frame number, write, describe. Bad
 * bytes or a bad frame number throw before the output is written.
 */
#include "tools/pack/render.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "host/kit/png_file.h"
#include "host/platform/canvas.h"
#include "host/platform/heap.h"

namespace vorbix::pack {

std::string render(std::span<const uint8_t> picture, const std::string& name,
                   const std::filesystem::path& output, int frame) {
  // The tool is no handset: the heap only has to hold one decoded picture.
  host::Heap heap(std::numeric_limits<std::size_t>::max());
  // Declared after the heap it is given, so the canvas is destroyed before that heap.
  const auto canvas = host::Canvas::decode(heap, picture);
  if (!canvas) throw std::runtime_error(name + ": not a JPEG or GIF the host decodes");
  const int count = canvas->frame_count();
  if (frame < 1 || frame > count) {
    throw std::runtime_error(name + ": no frame " + std::to_string(frame) + " (it has " +
                             std::to_string(count) + ", numbered from 1)");
  }
  const host::Surface& surface = canvas->frame(frame);
  // The width is widened before the multiplication, so the pixel count is computed in size_t and
  // not in the narrower type of the sides.
  host::write_png(output,
                  {surface.pixels, static_cast<std::size_t>(surface.width) * surface.height},
                  surface.width, surface.height);
  return output.string() + ": " + name + ", frame " + std::to_string(frame) + " of " +
         std::to_string(count) + ", " + std::to_string(surface.width) + " x " +
         std::to_string(surface.height);
}

}  // namespace vorbix::pack
