// SPDX-License-Identifier: Apache-2.0
// Any bytes either decode into a canvas that can be copied whole, frame by
// frame, or are refused: never a crash, an over-read or a leak of heap
// charge. The header-only size reader sees the same bytes, and a second
// load, served by the picture cache, gives the same pixels. A GIF that both
// the host and giflib decode has the same frames in both.
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/platform/canvas.h"
#include "host/platform/gif_decoder.h"
#include "host/platform/graphics.h"
#include "host/platform/heap.h"
#include "tests/unit/reference_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vorbix::host::Heap heap(32 << 20);
  vorbix::host::Graphics g(heap, 32 << 20);
  std::vector<uint8_t> bytes(data, data + size);  // exactly `size` bytes, for ASan
  vm_graphic_img_info info{};
  g.img_property_ex(bytes.data(), static_cast<int32_t>(bytes.size()), &info);
  const int32_t canvas = g.load_image(bytes.data(), static_cast<int32_t>(bytes.size()));
  if (canvas < 0) return 0;
  const int32_t layer = g.create_layer(0, 0, 64, 64, -1);
  const vm_graphic_imgprop* property = g.img_property(canvas, 1);
  for (int frame = 1; frame <= property->frame_count; ++frame) {
    g.blt(g.layer_buffer(layer), -3, -3, g.canvas_buffer(canvas), 0, 0, property->width,
          property->height, frame);
  }
  const int32_t again = g.load_image(bytes.data(), static_cast<int32_t>(bytes.size()));
  const std::size_t frame_bytes = std::size_t{property->width} * property->height * 2;
  if (again < 0 || std::memcmp(g.canvas_buffer(again), g.canvas_buffer(canvas),
                               frame_bytes * property->frame_count) != 0) {
    __builtin_trap();
  }
  g.release_canvas(again);
  g.release_canvas(canvas);
  if (heap.in_use() != 0) __builtin_trap();
  // The reference keeps a 32-bit copy of every frame: only for small ones.
  if (vorbix::host::looks_like_gif(bytes) && frame_bytes <= (1u << 20)) {
    vorbix::host::Heap own(32 << 20);
    const auto host = vorbix::host::Canvas::decode(own, bytes);
    const auto reference = vorbix::test::reference::decode_gif(bytes);
    if (host && reference && !vorbix::test::reference::difference(*host, *reference).empty()) {
      __builtin_trap();
    }
  }
  return 0;
}
