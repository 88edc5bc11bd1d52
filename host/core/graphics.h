// Screen, layers, canvases, clip and drawing: everything behind the
// vm_graphic_* calls. The owner of every pixel buffer the platform hands out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vorbix::host {

class Heap;

inline constexpr int kScreenWidth = 240;
inline constexpr int kScreenHeight = 320;

// A pixel buffer the platform handed out: a layer, or one frame of a canvas.
struct Surface {
  uint16_t* pixels = nullptr;  // RGB565, row-major, `width` pixels a row
  int width = 0;
  int height = 0;
  int32_t transparent = -1;  // RGB565 key skipped when copying from it; -1 none
  bool is_layer = false;     // the clip applies to layers only
};

// Inclusive clip rectangle in buffer coordinates.
struct ClipRect {
  int x1 = 0;
  int y1 = 0;
  int x2 = kScreenWidth - 1;
  int y2 = kScreenHeight - 1;

  bool empty() const { return x1 > x2 || y1 > y2; }
};

class Graphics {
 public:
  explicit Graphics(Heap& heap);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The composed screen the last flush produced.
  const uint16_t* screen() const;
  uint64_t flush_count() const;
  int layer_count() const;
  int canvas_count() const;

  // The surface whose pixels start at `buffer` (a layer buffer or a canvas
  // frame), or null when the platform never handed that buffer out.
  Surface* find_surface(const uint8_t* buffer);
  // The clip in force for drawing on `surface` (already cut to its size).
  ClipRect clip_for(const Surface& surface) const;
  // A stable name for a buffer in trace lines ("layer 0", "canvas 3 frame 1").
  std::string describe(const uint8_t* buffer) const;

  // The rest of the interface is what the vm_graphic_* shims need
  // (graphics_impl.h).
  struct Impl;
  Impl& impl();

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace vorbix::host
