// SPDX-License-Identifier: Apache-2.0
// The least work an event can cost under the game's design: every picture
// it decodes, decoded by the library alone into a buffer made once, then
// one bare copy of the layer to the screen. The pixel-only floor adds the
// event's fills and copies as the host's own row loops, with none of the
// platform's checks and lookups around them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "bench/event_recording.h"
#include "bench/plain_decoders.h"
#include "host/platform/graphics.h"
#include "host/platform/pixel_rows.h"

namespace vorbix::bench {

class EventFloor {
 public:
  EventFloor(const EventRecord& record, bool with_pixels)
      : record_(record),
        with_pixels_(with_pixels),
        decoded_(record.decodes.size()),
        layer_(static_cast<std::size_t>(host::kScreenWidth) * host::kScreenHeight),
        screen_(layer_.size()) {
    if (with_pixels && !record.unreplayable.empty()) {
      throw std::runtime_error("no pixel-only floor for " + record.unreplayable.front());
    }
    if (record.layer_width > host::kScreenWidth || record.layer_height > host::kScreenHeight) {
      throw std::runtime_error("no floor for a layer larger than the screen");
    }
    run();  // sizes every buffer once, outside what is measured
  }

  void run() {
    for (std::size_t i = 0; i < record_.decodes.size(); ++i) {
      const auto bytes = record_.decodes[i];
      const bool jpeg = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
      if (!(jpeg ? plain_jpeg_rgb565(bytes, decoded_[i]) : plain_gif_rgb565(bytes, decoded_[i]))) {
        throw std::runtime_error("a library refused a picture the host decoded");
      }
    }
    if (with_pixels_) {
      for (const PixelRun& run : record_.runs) draw(run);
    }
    std::memcpy(screen_.data(), layer_.data(), screen_.size() * sizeof(uint16_t));
  }

  const uint16_t* screen() const { return screen_.data(); }

 private:
  void draw(const PixelRun& run) {
    const std::size_t width = static_cast<std::size_t>(run.width);
    for (int row = 0; row < run.height; ++row) {
      uint16_t* to =
          layer_.data() + static_cast<std::size_t>(run.y + row) * host::kScreenWidth + run.x;
      if (!run.copy) {
        host::fill_pixels(to, width, run.colour);
        continue;
      }
      const uint16_t* base =
          run.decode >= 0 ? decoded_[static_cast<std::size_t>(run.decode)].data() : run.from;
      const uint16_t* from =
          base + static_cast<std::size_t>(run.from_y + row) * run.from_stride + run.from_x;
      if (run.key < 0) {
        std::memcpy(to, from, width * sizeof(uint16_t));
      } else {
        host::copy_keyed(to, from, width, static_cast<uint16_t>(run.key));
      }
    }
  }

  const EventRecord& record_;
  bool with_pixels_;
  std::vector<std::vector<uint16_t>> decoded_;
  std::vector<uint16_t> layer_;
  std::vector<uint16_t> screen_;
};

}  // namespace vorbix::bench
