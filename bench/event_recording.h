// SPDX-License-Identifier: Apache-2.0
// What one event of the game asks of the platform, read off the platform's
// trace while the event runs once: the pictures it decodes (their bytes,
// found in the package), the flushes, and the pixels its fills and copies
// write (cut to the clip exactly as the host cuts them). An event's floor
// is built from this record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/canvas.h"
#include "host/platform/graphics.h"
#include "host/platform/heap.h"
#include "host/platform/platform.h"
#include "host/platform/platform_pieces.h"
#include "host/platform/resources.h"

namespace vorbix::bench {

// A rectangle of one layer written with one colour, or copied from a
// picture (skipping its key, -1 none). A copy's source is a picture the
// event decoded itself (`decode`, an index into EventRecord::decodes) or
// one the game holds (`from`).
struct PixelRun {
  int x = 0, y = 0, width = 0, height = 0;  // on the layer, already cut
  bool copy = false;
  uint16_t colour = 0;
  int decode = -1;
  const uint16_t* from = nullptr;
  int from_x = 0, from_y = 0, from_stride = 0;
  int32_t key = -1;
};

struct EventRecord {
  std::vector<std::span<const uint8_t>> decodes;
  std::vector<int> decode_widths;  // each decoded picture's width, the stride of its copies
  std::vector<PixelRun> runs;
  std::vector<std::string> unreplayable;  // drawing calls that are no fill and no copy
  uint64_t flushes = 0;
  int layer_width = 0;
  int layer_height = 0;
};

namespace detail {

class Recorder {
 public:
  explicit Recorder(host::Platform& platform) : platform_(platform) {}

  void line(std::string_view text) {
    const std::string s(text);
    int a[8];
    char target[32], source[32];
    if (std::sscanf(s.c_str(), "vm_graphic_load_image(bytes, %d) -> %d", &a[0], &a[1]) == 2) {
      if (a[1] >= 0) add_decode(a[0], a[1]);
    } else if (std::sscanf(s.c_str(), "vm_graphic_fill_rect(layer %d, %d, %d, %d, %d, 0x%x, 0x%x)",
                           &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6]) == 7) {
      fill(a[0], a[1], a[2], a[3], a[4], static_cast<uint16_t>(a[6]));
    } else if (std::sscanf(s.c_str(),
                           "vm_graphic_fill_roundrect(layer %d, %d, %d, %d, %d, %d, 0x%x)", &a[0],
                           &a[1], &a[2], &a[3], &a[4], &a[5], &a[6]) == 7) {
      // Its box: a few corner pixels more than the call writes.
      fill(a[0], a[1], a[2], a[3], a[4], static_cast<uint16_t>(a[6]));
    } else if (std::sscanf(
                   s.c_str(), "vm_graphic_blt(%31[^,], %d, %d, %31[^,], %d, %d, %d, %d, %d) -> %d",
                   target, &a[0], &a[1], source, &a[2], &a[3], &a[4], &a[5], &a[6], &a[7]) == 10) {
      if (a[7] == 0) copy(target, a[0], a[1], source, a[2], a[3], a[4], a[5], a[6]);
    } else if (s.starts_with("vm_graphic_flush_layer(") && s.ends_with(" -> 0")) {
      ++record.flushes;
    } else if (s.starts_with("vm_graphic_rect(") || s.starts_with("vm_graphic_line(") ||
               s.starts_with("vm_graphic_fill_polygon(")) {
      record.unreplayable.push_back(s);
    }
  }

  EventRecord record;

 private:
  host::Graphics& graphics() { return host::pieces_of(platform_).graphics; }

  // The package entry whose bytes decode to what canvas `handle` holds.
  void add_decode(int size, int handle) {
    const host::Package& package = host::pieces_of(platform_).resources.package();
    const auto* property = graphics().img_property(handle, 1);
    const auto* pixels = reinterpret_cast<const uint16_t*>(graphics().canvas_buffer(handle));
    const std::size_t bytes = std::size_t{property->width} * property->height * 2;
    for (const host::PackageEntry& entry : package.entries()) {
      if (entry.size != static_cast<uint32_t>(size)) continue;
      host::Heap scratch(64 << 20);
      const auto candidate = host::Canvas::decode(scratch, package.bytes_of(entry));
      if (!candidate || std::memcmp(candidate->frame(1).pixels, pixels, bytes) != 0) continue;
      decoded_[handle] = static_cast<int>(record.decodes.size());
      record.decodes.push_back(package.bytes_of(entry));
      record.decode_widths.push_back(property->width);
      return;
    }
    throw std::runtime_error("a decoded picture of " + std::to_string(size) +
                             " bytes is in no package entry");
  }

  host::Surface* layer(int handle) {
    host::Surface* surface = graphics().find_surface(graphics().layer_buffer(handle));
    if (surface != nullptr) {
      record.layer_width = std::max(record.layer_width, surface->width);
      record.layer_height = std::max(record.layer_height, surface->height);
    }
    return surface;
  }

  void fill(int handle, int x, int y, int width, int height, uint16_t colour) {
    host::Surface* to = layer(handle);
    if (to == nullptr || width <= 0 || height <= 0) return;
    const host::ClipRect clip = graphics().clip_for(*to);
    PixelRun run;
    run.x = std::max(x, clip.x1);
    run.y = std::max(y, clip.y1);
    run.width = std::min(int64_t{x} + width - 1, int64_t{clip.x2}) - run.x + 1;
    run.height = std::min(int64_t{y} + height - 1, int64_t{clip.y2}) - run.y + 1;
    run.colour = colour;
    if (run.width > 0 && run.height > 0) record.runs.push_back(run);
  }

  // The same cut as the host's blt: to the source, then to the clip.
  void copy(const char* target, int x, int y, const char* source, int sx, int sy, int width,
            int height, int frame) {
    int layer_handle = -1, canvas = -1, first = 0;
    if (std::sscanf(target, "layer %d", &layer_handle) != 1 ||
        std::sscanf(source, "canvas %d frame %d", &canvas, &first) != 2) {
      record.unreplayable.push_back(std::string("vm_graphic_blt from ") + source + " to " + target);
      return;
    }
    host::Surface* to = layer(layer_handle);
    const auto* property = graphics().img_property(canvas, first + frame - 1);
    if (to == nullptr || property == nullptr || width <= 0 || height <= 0) return;
    const host::ClipRect clip = graphics().clip_for(*to);
    const int64_t shift_x = int64_t{x} - sx, shift_y = int64_t{y} - sy;
    const int64_t x0 = std::max({int64_t{sx}, int64_t{0}, clip.x1 - shift_x});
    const int64_t y0 = std::max({int64_t{sy}, int64_t{0}, clip.y1 - shift_y});
    const int64_t x1 =
        std::min({int64_t{sx} + width, int64_t{property->width}, clip.x2 + 1 - shift_x});
    const int64_t y1 =
        std::min({int64_t{sy} + height, int64_t{property->height}, clip.y2 + 1 - shift_y});
    if (x0 >= x1 || y0 >= y1) return;
    PixelRun run;
    run.copy = true;
    run.x = static_cast<int>(x0 + shift_x);
    run.y = static_cast<int>(y0 + shift_y);
    run.width = static_cast<int>(x1 - x0);
    run.height = static_cast<int>(y1 - y0);
    run.from_x = static_cast<int>(x0);
    run.from_y = static_cast<int>(y0);
    run.from_stride = property->width;
    run.key = property->transparent_colour;
    const auto found = decoded_.find(canvas);
    if (found != decoded_.end()) {
      run.decode = found->second;
    } else {
      const std::size_t area = std::size_t{property->width} * property->height;
      run.from = reinterpret_cast<const uint16_t*>(graphics().canvas_buffer(canvas)) +
                 area * static_cast<std::size_t>(first + frame - 2);
    }
    record.runs.push_back(run);
  }

  host::Platform& platform_;
  std::map<int, int> decoded_;  // canvas handle -> index in record.decodes
};

}  // namespace detail

// Runs `event` once with the trace on and returns what it asked for.
inline EventRecord record_event(host::Platform& platform, const std::function<void()>& event) {
  detail::Recorder recorder(platform);
  platform.set_trace([&recorder](std::string_view line) { recorder.line(line); });
  event();
  platform.set_trace(nullptr);
  return recorder.record;
}

}  // namespace vorbix::bench
