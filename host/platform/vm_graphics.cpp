// SPDX-License-Identifier: Apache-2.0
// The vm_graphic_* calls of platform/vm.h: shims onto the current
// Platform's Graphics, each writing one trace line when tracing is on.
// Buffers are traced by what they are ("layer 0"), never by address, so
// traces are the same on every run.
#include "host/platform/platform_pieces.h"
#include "platform/vm.h"

using vorbix::host::Graphics;
using vorbix::host::numbered_since;
using vorbix::host::Platform;

namespace {

// Looked up afresh on each call, so the shims hold no state of their own and follow whichever
// Platform is current.
Graphics& graphics() {
  return pieces_of(Platform::current()).graphics;
}
// Callers test this before building the arguments of a trace line, so descriptions and lists cost
// nothing while tracing is off.
bool tracing() {
  return Platform::current().tracing();
}
// Returns a string by value; the c_str() taken from it in a trace call stays valid until that
// whole statement ends, and must not be kept longer.
std::string name(const uint8_t* buffer) {
  return graphics().describe(buffer);
}

}  // namespace

extern "C" {

int32_t vm_graphic_get_screen_width(void) {
  if (tracing())
    Platform::current().trace("vm_graphic_get_screen_width() -> %d", vorbix::host::kScreenWidth);
  return vorbix::host::kScreenWidth;
}

int32_t vm_graphic_get_screen_height(void) {
  if (tracing())
    Platform::current().trace("vm_graphic_get_screen_height() -> %d", vorbix::host::kScreenHeight);
  return vorbix::host::kScreenHeight;
}

int32_t vm_graphic_create_layer(int32_t x, int32_t y, int32_t width, int32_t height,
                                int32_t transparent_colour) {
  // Runs before the trace because the line reports the new handle; the arguments are printed as
  // the application passed them.
  const int32_t handle = graphics().create_layer(x, y, width, height, transparent_colour);
  if (tracing()) {
    Platform::current().trace("vm_graphic_create_layer(%d, %d, %d, %d, %d) -> %d", x, y, width,
                              height, transparent_colour, handle);
  }
  return handle;
}

uint8_t* vm_graphic_get_layer_buffer(int32_t layer) {
  // The buffer has to be fetched first: name() then looks up that same pointer to say which
  // surface it belongs to.
  uint8_t* buffer = graphics().layer_buffer(layer);
  if (tracing()) {
    Platform::current().trace("vm_graphic_get_layer_buffer(%d) -> %s", layer, name(buffer).c_str());
  }
  return buffer;
}

int32_t vm_graphic_delete_layer(int32_t layer) {
  const int32_t result = graphics().delete_layer(layer);
  if (tracing()) Platform::current().trace("vm_graphic_delete_layer(%d) -> %d", layer, result);
  return result;
}

// Passes the list on unchanged. The copy built below serves the trace line alone.
int32_t vm_graphic_flush_layer(int32_t* layers, int32_t count) {
  const int32_t result = graphics().flush(layers, count);
  if (tracing()) {
    std::string list;
    // Prints at most 16 handles, so a wild count cannot make the line endless, while the count
    // itself is printed in full. A null list or a count of 0 or less gives empty brackets.
    for (int32_t i = 0; layers != nullptr && i < count && i < 16; ++i) {
      // The space goes before each handle but the first: layers 3 and 5 with count 2 give "[3 5],
      // 2".
      list += (i == 0 ? "" : " ") + std::to_string(layers[i]);
    }
    Platform::current().trace("vm_graphic_flush_layer([%s], %d) -> %d", list.c_str(), count,
                              result);
  }
  return result;
}

void vm_graphic_set_clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  graphics().set_clip(x1, y1, x2, y2);
  // Shows the corners as given, not the clip that Graphics keeps from them. They are two corners,
  // not a corner and a size as in the rectangle calls.
  if (tracing()) Platform::current().trace("vm_graphic_set_clip(%d, %d, %d, %d)", x1, y1, x2, y2);
}

void vm_graphic_reset_clip(void) {
  graphics().reset_clip();
  if (tracing()) Platform::current().trace("vm_graphic_reset_clip()");
}

void vm_graphic_fill_rect(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height,
                          uint16_t line_colour, uint16_t fill_colour) {
  graphics().fill_rect(buffer, x, y, width, height, line_colour, fill_colour);
  if (tracing()) {
    // Colours are 16-bit RGB565, so four hex digits hold any value and zero padding keeps them
    // aligned: 0x1F prints as 0x001F.
    Platform::current().trace("vm_graphic_fill_rect(%s, %d, %d, %d, %d, 0x%04X, 0x%04X)",
                              name(buffer).c_str(), x, y, width, height, line_colour, fill_colour);
  }
}

void vm_graphic_rect(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height,
                     uint16_t colour) {
  graphics().rect(buffer, x, y, width, height, colour);
  if (tracing()) {
    Platform::current().trace("vm_graphic_rect(%s, %d, %d, %d, %d, 0x%04X)", name(buffer).c_str(),
                              x, y, width, height, colour);
  }
}

void vm_graphic_line(uint8_t* buffer, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                     uint16_t colour) {
  graphics().line(buffer, x1, y1, x2, y2, colour);
  if (tracing()) {
    Platform::current().trace("vm_graphic_line(%s, %d, %d, %d, %d, 0x%04X)", name(buffer).c_str(),
                              x1, y1, x2, y2, colour);
  }
}

void vm_graphic_fill_roundrect(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t corner, uint16_t colour) {
  graphics().fill_roundrect(buffer, x, y, width, height, corner, colour);
  if (tracing()) {
    Platform::current().trace("vm_graphic_fill_roundrect(%s, %d, %d, %d, %d, %d, 0x%04X)",
                              name(buffer).c_str(), x, y, width, height, corner, colour);
  }
}

void vm_graphic_setcolor(vm_graphic_color* colour) {
  graphics().set_colour(colour);
  if (tracing()) {
    // The null test protects only the trace, which reads both fields; set_colour has already been
    // given the pointer as it came.
    if (colour == nullptr) {
      Platform::current().trace("vm_graphic_setcolor(null)");
    } else {
      // The two forms differ in width: four hex digits for the 16-bit colour, six for the 24-bit
      // one.
      Platform::current().trace("vm_graphic_setcolor(0x%04X, 0x%06X)", colour->vm_color_565,
                                colour->vm_color_888);
    }
  }
}

// Takes a layer handle, where the other shape calls here take a buffer, so the trace prints the
// number and needs no name(). Of the points it tells only whether the pointer was null.
void vm_graphic_fill_polygon(int32_t layer, vm_graphic_point* points, int32_t count) {
  graphics().fill_polygon(layer, points, count);
  if (tracing()) {
    Platform::current().trace("vm_graphic_fill_polygon(%d, %s, %d)", layer,
                              points == nullptr ? "null" : "points", count);
  }
}

int32_t vm_graphic_load_image(uint8_t* bytes, int32_t size) {
  // A reference, so that numbered_since below sees the heap as the decode left it; a copy would
  // still show the state from before.
  const auto& heap = pieces_of(Platform::current()).heap;
  // Must be read before load_image, which may allocate and so move the sequence on.
  const uint64_t before = heap.sequence();
  const int32_t canvas = graphics().load_image(bytes, size);
  if (tracing()) {
    // The decode's pixels are charged to the heap: its number, when it asked.
    Platform::current().trace("vm_graphic_load_image(%s, %d) -> %d%s",
                              bytes == nullptr ? "null" : "bytes", size, canvas,
                              numbered_since(heap, before).c_str());
  }
  return canvas;
}

uint8_t* vm_graphic_get_canvas_buffer(int32_t canvas) {
  uint8_t* buffer = graphics().canvas_buffer(canvas);
  if (tracing()) {
    Platform::current().trace("vm_graphic_get_canvas_buffer(%d) -> %s", canvas,
                              name(buffer).c_str());
  }
  return buffer;
}

int32_t vm_graphic_release_canvas(int32_t canvas) {
  const int32_t result = graphics().release_canvas(canvas);
  if (tracing()) Platform::current().trace("vm_graphic_release_canvas(%d) -> %d", canvas, result);
  return result;
}

vm_graphic_imgprop* vm_graphic_get_img_property(int32_t canvas, uint8_t frame) {
  // Handed out writable, as the platform declares it; the canvas keeps the
  // record and nothing of the host reads it back.
  auto* property = const_cast<vm_graphic_imgprop*>(graphics().img_property(canvas, frame));
  if (tracing()) {
    // Null is a normal answer here and is returned to the application; the test keeps the trace
    // from reading a size through it.
    if (property == nullptr) {
      Platform::current().trace("vm_graphic_get_img_property(%d, %d) -> null", canvas, frame);
    } else {
      // The frame is a uint8_t, promoted to int when passed on, so it prints as a number and not
      // as a character.
      Platform::current().trace("vm_graphic_get_img_property(%d, %d) -> %dx%d", canvas, frame,
                                property->width, property->height);
    }
  }
  return property;
}

int32_t vm_graphic_blt(uint8_t* dst, int32_t x, int32_t y, uint8_t* src, int32_t sx, int32_t sy,
                       int32_t width, int32_t height, int32_t frame) {
  // A line of text is a copy per glyph: the platform looked up once.
  Platform& platform = Platform::current();
  const int32_t result =
      pieces_of(platform).graphics.blt(dst, x, y, src, sx, sy, width, height, frame);
  // Uses the Platform found above for the test and the line. The name() calls look it up again,
  // but only when tracing is on.
  if (platform.tracing()) {
    platform.trace("vm_graphic_blt(%s, %d, %d, %s, %d, %d, %d, %d, %d) -> %d", name(dst).c_str(), x,
                   y, name(src).c_str(), sx, sy, width, height, frame, result);
  }
  return result;
}

int32_t vm_graphic_get_img_property_ex(uint8_t* bytes, int32_t size, vm_graphic_img_info* info) {
  const int32_t result = graphics().img_property_ex(bytes, size, info);
  if (tracing()) {
    // The record is read only when the result is 0; for any other result the line gives the code
    // in place of a width and height.
    if (result == 0) {
      Platform::current().trace("vm_graphic_get_img_property_ex(%d) -> 0 (%dx%d)", size,
                                info->width, info->height);
    } else {
      Platform::current().trace("vm_graphic_get_img_property_ex(%d) -> %d", size, result);
    }
  }
  return result;
}

}  // extern "C"
