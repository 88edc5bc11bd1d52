// The interface behind the vm_graphic_* shims. Each call checks its handles
// and buffers and refuses what the platform never handed out: negative
// results, null pointers, or nothing drawn, never a crash.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "host/core/canvas.h"
#include "host/core/display.h"
#include "host/core/graphics.h"
#include "host/core/surfaces.h"
#include "platform/vm.h"

namespace vorbix::host {

struct Graphics::Impl {
  explicit Impl(Heap& heap) : heap(heap) {}

  int32_t create_layer(int32_t x, int32_t y, int32_t width, int32_t height, int32_t transparent);
  uint8_t* layer_buffer(int32_t layer);
  int32_t delete_layer(int32_t layer);
  int32_t flush(const int32_t* layers, int32_t count);

  void set_clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void reset_clip();
  ClipRect clip_for(const Surface& surface) const;

  void fill_rect(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height,
                 uint16_t line, uint16_t fill);
  void rect(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour);
  void line(uint8_t* buffer, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour);
  void fill_roundrect(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height,
                      int32_t corner, uint16_t colour);
  void set_colour(const vm_graphic_color* colour);
  void fill_polygon(int32_t layer, const vm_graphic_point* points, int32_t count);

  // A canvas handle >= 0 (never reused within a run), or -1.
  int32_t load_image(const uint8_t* bytes, int32_t size);
  uint8_t* canvas_buffer(int32_t canvas);
  int32_t release_canvas(int32_t canvas);
  const vm_graphic_imgprop* img_property(int32_t canvas, int frame) const;
  int32_t blt(uint8_t* dst, int32_t x, int32_t y, const uint8_t* src, int32_t sx, int32_t sy,
              int32_t width, int32_t height, int32_t frame);
  int32_t img_property_ex(const uint8_t* bytes, int32_t size, vm_graphic_img_info* info) const;

  Surface* target(uint8_t* buffer);
  // The surface of frame `frame` counted from the registered buffer.
  Surface* source_frame(const SurfaceRef& ref, int32_t frame) const;

  Heap& heap;
  Display display;
  SurfaceRegistry surfaces;
  std::map<int32_t, std::unique_ptr<Canvas>> canvases;
  int32_t next_canvas = 0;
  std::optional<ClipRect> clip;  // as set, not yet cut to any surface
  uint16_t colour = 0;           // of the next polygon fill
};

}  // namespace vorbix::host
