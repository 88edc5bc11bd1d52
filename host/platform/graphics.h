// SPDX-License-Identifier: Apache-2.0
// Screen, layers, canvases, clip and drawing: everything behind the
// vm_graphic_* calls. The owner of every pixel buffer the platform hands out.
//
// Each call checks its handles and buffers and refuses what the platform
// never handed out: negative results, null pointers, or nothing drawn, never
// a crash.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/platform/canvas.h"
#include "host/platform/display.h"
#include "host/platform/picture_cache.h"
#include "host/platform/surface.h"
#include "host/platform/surfaces.h"
#include "platform/vm.h"

namespace vorbix::host {

class Heap;

class Graphics {
 public:
  // The decoded pictures kept between loads take at most
  // `picture_cache_bytes` (0: none kept).
  Graphics(Heap& heap, std::size_t picture_cache_bytes);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The composed screen the last flush produced.
  const uint16_t* screen() const;
  uint64_t flush_count() const;
  int layer_count() const;
  int canvas_count() const;
  const PictureCache& picture_cache() const { return pictures_; }

  // The surface whose pixels start at `buffer` (a layer buffer or a canvas
  // frame), or null when the platform never handed that buffer out.
  Surface* find_surface(const uint8_t* buffer);
  // The clip in force for drawing on `surface` (already cut to its size).
  // Inline: every drawing call asks, a glyph copy among them.
  ClipRect clip_for(const Surface& surface) const {
    ClipRect cut{0, 0, surface.width - 1, surface.height - 1};
    if (surface.is_layer && clip_) {
      cut.x1 = std::max(cut.x1, clip_->x1);
      cut.y1 = std::max(cut.y1, clip_->y1);
      cut.x2 = std::min(cut.x2, clip_->x2);
      cut.y2 = std::min(cut.y2, clip_->y2);
    }
    return cut;
  }
  // A stable name for a buffer in trace lines ("layer 0", "canvas 3 frame 1").
  std::string describe(const uint8_t* buffer) const;

  // Layers.
  int32_t create_layer(int32_t x, int32_t y, int32_t width, int32_t height, int32_t transparent);
  uint8_t* layer_buffer(int32_t layer);
  int32_t delete_layer(int32_t layer);
  int32_t flush(const int32_t* layers, int32_t count);
  // The nth create_layer from now (1 = the next) is refused; 0 cancels.
  void refuse_layer(int nth) { display_.refuse_nth(nth); }

  // Clip and primitives.
  void set_clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void reset_clip();
  void fill_rect(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height,
                 uint16_t line, uint16_t fill);
  void rect(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour);
  void line(uint8_t* buffer, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour);
  void fill_roundrect(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height,
                      int32_t corner, uint16_t colour);
  void set_colour(const vm_graphic_color* colour);
  void fill_polygon(int32_t layer, const vm_graphic_point* points, int32_t count);

  // Pictures. A canvas handle is >= 0 (never reused within a run), or -1.
  int32_t load_image(const uint8_t* bytes, int32_t size);
  uint8_t* canvas_buffer(int32_t canvas);
  int32_t release_canvas(int32_t canvas);
  const vm_graphic_imgprop* img_property(int32_t canvas, int frame) const;
  int32_t blt(uint8_t* dst, int32_t x, int32_t y, const uint8_t* src, int32_t sx, int32_t sy,
              int32_t width, int32_t height, int32_t frame);
  int32_t img_property_ex(const uint8_t* bytes, int32_t size, vm_graphic_img_info* info) const;

 private:
  // The surface of frame `frame` counted from the registered buffer.
  Surface* source_frame(const SurfaceRef& ref, int32_t frame) const;

  Heap& heap_;
  Display display_;
  SurfaceRegistry surfaces_;
  PictureCache pictures_;
  std::map<int32_t, std::unique_ptr<Canvas>> canvases_;
  int32_t next_canvas_ = 0;
  std::optional<ClipRect> clip_;  // as set, not yet cut to any surface
  uint16_t colour_ = 0;           // of the next polygon fill
};

}  // namespace vorbix::host
