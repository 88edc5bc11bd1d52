/*
 * Resolves the handles and raw buffer addresses a caller passes in to surfaces, then draws on or
 * copies between them. Layers belong to the display and canvases to a map by handle, while one
 * registry finds a surface of either kind by the address of its pixels. Creating a layer or
 * loading a picture therefore adds registry entries, and deleting or releasing takes them out
 * before the owner goes. Drawing by buffer looks up the registry, works out the clip for that
 * surface and passes both on; layer pixels reach the composed screen through flush.
 */
#include "host/platform/graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "host/platform/draw.h"
#include "host/platform/gif_decoder.h"
#include "host/platform/jpeg_decoder.h"
#include "host/platform/pixel_rows.h"

namespace vorbix::host {

// Only a reference to the heap is kept, and load_image decodes against it, so the heap must
// outlive this object.
Graphics::Graphics(Heap& heap, std::size_t picture_cache_bytes)
    : heap_(heap), pictures_(picture_cache_bytes) {}
Graphics::~Graphics() = default;

const uint16_t* Graphics::screen() const {
  return display_.screen();
}
uint64_t Graphics::flush_count() const {
  return display_.flush_count();
}
int Graphics::layer_count() const {
  return display_.layer_count();
}
int Graphics::canvas_count() const {
  return static_cast<int>(canvases_.size());
}

Surface* Graphics::find_surface(const uint8_t* buffer) {
  const SurfaceRef* ref = surfaces_.find(buffer);
  return ref == nullptr ? nullptr : ref->surface;
}

std::string Graphics::describe(const uint8_t* buffer) const {
  if (buffer == nullptr) return "null";
  const SurfaceRef* ref = surfaces_.find(buffer);
  if (ref == nullptr) return "unknown";
  if (!ref->is_canvas) return "layer " + std::to_string(ref->handle);
  return "canvas " + std::to_string(ref->handle) + " frame " + std::to_string(ref->frame);
}

// ---------------------------------------------------------------------------
// Layers

int32_t Graphics::create_layer(int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t transparent) {
  const int32_t handle = display_.create_layer(x, y, width, height, transparent);
  // The registry points at the layer's own surface, which never moves.
  if (handle >= 0) {
    Layer* layer = display_.find(handle);
    // A layer is entered as frame 1 and not as a canvas, so source_frame yields it for frame 1
    // alone.
    surfaces_.add(layer->surface, {&layer->surface, false, handle, 1});
  }
  return handle;
}

uint8_t* Graphics::layer_buffer(int32_t layer) {
  Layer* found = display_.find(layer);
  return found == nullptr ? nullptr : reinterpret_cast<uint8_t*>(found->surface.pixels);
}

int32_t Graphics::delete_layer(int32_t layer) {
  Layer* found = display_.find(layer);
  if (found == nullptr) return -1;
  // The registry is told first, while `found` still points at a live layer.
  surfaces_.remove(found->surface);
  display_.remove(layer);
  return 0;
}

int32_t Graphics::flush(const int32_t* layers, int32_t count) {
  // Tested before the cast below, where a negative count would become a huge size.
  if (layers == nullptr || count <= 0 || count > Display::kMaxLayers) return -1;
  return display_.flush(std::span(layers, static_cast<std::size_t>(count))) ? 0 : -1;
}

// ---------------------------------------------------------------------------
// Clip and primitives

void Graphics::set_clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // The right and bottom edges are exclusive, so callers pass x + width and
  // y + height; stored inclusive, as every primitive cuts to it.
  const auto last = [](int32_t edge) {
    // An edge of 240 is stored as 239. The subtraction is done in 64 bits because INT32_MIN - 1
    // would overflow; that edge stays INT32_MIN.
    return static_cast<int>(std::max<int64_t>(int64_t{edge} - 1, INT32_MIN));
  };
  clip_ = ClipRect{x1, y1, last(x2), last(y2)};
}

void Graphics::reset_clip() {
  clip_.reset();
}

// As in the other primitives that take a buffer, an unregistered one draws nothing. The clip is
// worked out anew on each call, so a change to it applies from the next one.
void Graphics::fill_rect(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height,
                         uint16_t line, uint16_t fill) {
  if (Surface* s = find_surface(buffer))
    draw::fill_rect(*s, clip_for(*s), x, y, width, height, line, fill);
}

void Graphics::rect(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height,
                    uint16_t colour) {
  if (Surface* s = find_surface(buffer)) draw::rect(*s, clip_for(*s), x, y, width, height, colour);
}

void Graphics::line(uint8_t* buffer, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    uint16_t colour) {
  if (Surface* s = find_surface(buffer)) draw::line(*s, clip_for(*s), x1, y1, x2, y2, colour);
}

void Graphics::fill_roundrect(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height,
                              int32_t corner, uint16_t colour) {
  if (Surface* s = find_surface(buffer)) {
    draw::fill_roundrect(*s, clip_for(*s), x, y, width, height, corner, colour);
  }
}

void Graphics::set_colour(const vm_graphic_color* c) {
  // Null leaves the earlier colour in force. Only fill_polygon uses it; the other primitives are
  // handed their colour.
  if (c != nullptr) colour_ = static_cast<uint16_t>(c->vm_color_565 & 0xFFFF);
}

void Graphics::fill_polygon(int32_t layer, const vm_graphic_point* points, int32_t count) {
  // A letter needs a few dozen points; far more is a caller's fault.
  constexpr int32_t kMaxPoints = 1 << 16;
  Layer* found = display_.find(layer);
  if (found == nullptr || points == nullptr || count < 3 || count > kMaxPoints) return;
  draw::fill_polygon(found->surface, clip_for(found->surface),
                     std::span(points, static_cast<std::size_t>(count)), colour_);
}

// ---------------------------------------------------------------------------
// Pictures

int32_t Graphics::load_image(const uint8_t* bytes, int32_t size) {
  if (bytes == nullptr || size <= 0) return -1;
  auto canvas = Canvas::decode(heap_, std::span(bytes, static_cast<std::size_t>(size)), &pictures_);
  if (!canvas) return -1;
  // Counting up makes a released handle stale for the rest of the run.
  const auto advance = [](int32_t h) { return h == INT32_MAX ? 0 : h + 1; };
  while (canvases_.contains(next_canvas_)) next_canvas_ = advance(next_canvas_);
  // The loop above has stepped past handles still held, which it can meet only once the count has
  // wrapped from INT32_MAX to 0.
  const int32_t handle = next_canvas_;
  next_canvas_ = advance(next_canvas_);
  // Each frame is registered under its own address, so a copy may start from any of them and not
  // just the first.
  for (int n = 1; n <= canvas->frame_count(); ++n) {
    surfaces_.add(canvas->frame(n), {&canvas->frame(n), true, handle, n});
  }
  // This moves the owning pointer, not the canvas, so the surface addresses registered above stay
  // good.
  canvases_.emplace(handle, std::move(canvas));
  return handle;
}

uint8_t* Graphics::canvas_buffer(int32_t canvas) {
  const auto it = canvases_.find(canvas);
  return it == canvases_.end() ? nullptr : reinterpret_cast<uint8_t*>(it->second->frame(1).pixels);
}

int32_t Graphics::release_canvas(int32_t canvas) {
  const auto it = canvases_.find(canvas);
  if (it == canvases_.end()) return -1;
  // Every frame must leave the registry before the erase, or its entries would point into a
  // destroyed canvas.
  for (int n = 1; n <= it->second->frame_count(); ++n) surfaces_.remove(it->second->frame(n));
  canvases_.erase(it);
  return 0;
}

const vm_graphic_imgprop* Graphics::img_property(int32_t canvas, int frame) const {
  const auto it = canvases_.find(canvas);
  if (it == canvases_.end() || frame < 1 || frame > it->second->frame_count()) return nullptr;
  return &it->second->property(frame);
}

Surface* Graphics::source_frame(const SurfaceRef& ref, int32_t frame) const {
  if (frame < 1) return nullptr;
  if (frame == 1 || !ref.is_canvas) return frame == 1 ? ref.surface : nullptr;
  // The handle is sure to be in the map, since release_canvas drops a canvas and its registry
  // entries together.
  Canvas& canvas = *canvases_.at(ref.handle);
  // Both numbers count from 1, hence the - 1: frame 2 counted from the buffer of frame 3 is 3 + 2
  // - 1 = 4. A sum in 64 bits cannot overflow for a huge `frame`.
  const int64_t n = int64_t{ref.frame} + frame - 1;
  return n <= canvas.frame_count() ? &canvas.frame(static_cast<int>(n)) : nullptr;
}

int32_t Graphics::blt(uint8_t* dst, int32_t x, int32_t y, const uint8_t* src, int32_t sx,
                      int32_t sy, int32_t width, int32_t height, int32_t frame) {
  const SurfaceRef* to_ref = surfaces_.find(dst);
  const SurfaceRef* from_ref = surfaces_.find(src);
  if (to_ref == nullptr || from_ref == nullptr) return -1;
  const Surface* from = source_frame(*from_ref, frame);
  if (from == nullptr) return -1;
  Surface& to = *to_ref->surface;
  // Tested after the buffers and the frame, so a bad one is -1 even for an empty size, while an
  // empty copy between good ones succeeds.
  if (width <= 0 || height <= 0) return 0;

  // Source rectangle [x0, x1) x [y0, y1), cut to the source, then to the
  // destination's clip; `shift` maps source to destination coordinates.
  const int64_t shift_x = int64_t{x} - sx, shift_y = int64_t{y} - sy;
  const ClipRect clip = clip_for(to);
  // For x = -5, sx = 0, a width of 20, a source 20 wide and a clip of 0 to 239, shift_x is -5, x0
  // becomes 5 and x1 stays 20: 15 columns, landing at 0 to 14. The clip's last column is
  // inclusive, hence the + 1 for x1.
  const int64_t x0 = std::max({int64_t{sx}, int64_t{0}, clip.x1 - shift_x});
  const int64_t y0 = std::max({int64_t{sy}, int64_t{0}, clip.y1 - shift_y});
  const int64_t x1 = std::min({int64_t{sx} + width, int64_t{from->width}, clip.x2 + 1 - shift_x});
  const int64_t y1 = std::min({int64_t{sy} + height, int64_t{from->height}, clip.y2 + 1 - shift_y});
  // Also the way out when the clip is empty or the rectangle lies wholly outside the source.
  if (x0 >= x1 || y0 >= y1) return 0;

  const auto span = static_cast<std::size_t>(x1 - x0);
  const uint16_t* pixels = from->pixels;
  // The origin is the source coordinate of pixels[0]; it and the stride change together when the
  // copy below takes the source's place.
  int64_t stride = from->width, origin_x = 0, origin_y = 0;
  std::vector<uint16_t> copy;
  if (from->pixels == to.pixels) {
    // Copying within one buffer: take the source out first so that an
    // overlap never reads pixels this copy already wrote.
    copy.resize(span * static_cast<std::size_t>(y1 - y0));
    for (int64_t row = y0; row < y1; ++row) {
      std::memcpy(copy.data() + (row - y0) * span, from->pixels + row * from->width + x0,
                  span * sizeof(uint16_t));
    }
    pixels = copy.data();
    stride = static_cast<int64_t>(span);
    origin_x = x0;
    origin_y = y0;
  }
  // With the temporary copy both differences are 0, so reading starts at its first element.
  const uint16_t* in = pixels + (y0 - origin_y) * stride + (x0 - origin_x);
  uint16_t* out = to.pixels + (y0 + shift_y) * to.width + (x0 + shift_x);
  for (int64_t rows = y1 - y0; rows > 0; --rows, in += stride, out += to.width) {
    // A negative key means the source has no see-through colour, so whole rows can be copied. The
    // destination's own key plays no part.
    if (from->transparent < 0) {
      std::memcpy(out, in, span * sizeof(uint16_t));
    } else {
      copy_keyed(out, in, span, static_cast<uint16_t>(from->transparent));
    }
  }
  return 0;
}

int32_t Graphics::img_property_ex(const uint8_t* bytes, int32_t size,
                                  vm_graphic_img_info* info) const {
  if (bytes == nullptr || size <= 0 || info == nullptr) return -1;
  const std::span<const uint8_t> data(bytes, static_cast<std::size_t>(size));
  // Whatever does not look like a JPEG goes to gif_size, so bytes of neither kind are refused
  // there. No canvas is made, and on failure `info` is left untouched.
  const auto found = looks_like_jpeg(data) ? jpeg_size(data) : gif_size(data);
  if (!found) return -1;
  info->width = found->width;
  info->height = found->height;
  return 0;
}

}  // namespace vorbix::host
