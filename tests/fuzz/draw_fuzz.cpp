// SPDX-License-Identifier: Apache-2.0
// Drawing with hostile arguments: rectangles, lines, round rectangles and
// polygons anywhere in int32 space, copies from and to any registered
// buffer with any source rectangle and frame, and text in a font strip cut
// by any width table. Nothing crashes or reads out of bounds, and with a
// clip set no pixel of the layer outside the clip changes.
//
// Input: the width table up to the first 0xFF byte, then the clip and up to
// 24 operations, each an opcode and its arguments.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/platform/graphics.h"
#include "host/platform/platform.h"
#include "host/platform/platform_pieces.h"
#include "textcontrol/mre_textcontrol.h"
#include "textcontrol/mre_textcontrol_font.h"

namespace {

constexpr int kWidth = 48, kHeight = 40;
constexpr uint16_t kUntouched = 0x1234;

struct Bench {
  Bench() : platform(config()), g(pieces_of(platform).graphics) {
    layer = g.create_layer(0, 0, kWidth, kHeight, -1);
    buffer = g.layer_buffer(layer);
    if (load_font_image(0, 1) != 0) std::abort();
    strip = respic[0]->canvas_buffer;
  }
  static vorbix::host::Config config() {
    vorbix::host::Config c;
    c.package = VORBIX_DEFAULT_PACKAGE;
    return c;
  }
  vorbix::host::Platform platform;
  vorbix::host::Graphics& g;
  int32_t layer = -1;
  uint8_t* buffer = nullptr;
  uint8_t* strip = nullptr;
};

int32_t any(FuzzedDataProvider& in) {
  // Mostly near the layer, sometimes anywhere.
  return in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-80, 120)
                          : in.ConsumeIntegral<int32_t>();
}

void cut_strip(const std::string& table) {
  auto* res = static_cast<FontRes*>(vm_calloc(sizeof(FontRes)));
  res->size = static_cast<int32_t>(table.size());
  res->bytes = static_cast<uint8_t*>(vm_malloc(res->size));
  if (res->bytes != nullptr) std::memcpy(res->bytes, table.data(), table.size());
  if (resfont[0] != nullptr) free_all_resources_of_text_font(1, 0, 0, 0);
  resfont[0] = res;
  load_font_text(0);
}

void operate(Bench& b, FuzzedDataProvider& in) {
  auto& g = b.g;
  const auto colour = in.ConsumeIntegral<uint16_t>();
  switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0:
      g.fill_rect(b.buffer, any(in), any(in), any(in), any(in), colour,
                  in.ConsumeIntegral<uint16_t>());
      break;
    case 1:
      g.rect(b.buffer, any(in), any(in), any(in), any(in), colour);
      break;
    case 2:
      g.line(b.buffer, any(in), any(in), any(in), any(in), colour);
      break;
    case 3:
      g.fill_roundrect(b.buffer, any(in), any(in), any(in), any(in), any(in), colour);
      break;
    case 4: {
      std::vector<vm_graphic_point> points(in.ConsumeIntegralInRange<std::size_t>(0, 40));
      for (auto& p : points) {
        p.x = static_cast<int16_t>(any(in));
        p.y = static_cast<int16_t>(any(in));
      }
      const vm_graphic_color c{colour, 0};
      g.set_colour(&c);
      g.fill_polygon(b.layer, points.data(), static_cast<int32_t>(points.size()));
      break;
    }
    case 5:  // from the strip or the layer itself into the layer
      g.blt(b.buffer, any(in), any(in), in.ConsumeBool() ? b.strip : b.buffer, any(in), any(in),
            any(in), any(in), in.ConsumeIntegralInRange(-2, 3));
      break;
    case 6:  // into the strip's canvas, which no clip guards
      g.blt(b.strip, any(in), any(in), b.buffer, any(in), any(in), any(in), any(in), 1);
      break;
    default: {
      const std::string text = in.ConsumeRandomLengthString(40);
      mre_textcontrol_draw_string_on_screen(text.c_str(), 0, any(in), any(in), b.buffer);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Bench* bench = new Bench();
  Bench& b = *bench;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = std::min(bytes.find('\xFF'), bytes.size());
  cut_strip(std::string(bytes.substr(0, split)));
  FuzzedDataProvider in(data + std::min(split + 1, size), size - std::min(split + 1, size));

  b.g.reset_clip();
  b.g.fill_rect(b.buffer, 0, 0, kWidth, kHeight, kUntouched, kUntouched);
  const bool clipped = in.ConsumeBool();
  if (clipped) b.g.set_clip(any(in), any(in), any(in), any(in));
  for (int i = 0; i < 24 && in.remaining_bytes() > 0; ++i) operate(b, in);
  if (!clipped) return 0;

  const vorbix::host::Surface& layer = *b.g.find_surface(b.buffer);
  const vorbix::host::ClipRect clip = b.g.clip_for(layer);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = x >= clip.x1 && x <= clip.x2 && y >= clip.y1 && y <= clip.y2;
      if (!inside && layer.pixels[y * kWidth + x] != kUntouched) std::abort();
    }
  }
  return 0;
}
