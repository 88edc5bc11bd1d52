// SPDX-License-Identifier: Apache-2.0
// The 240 x 320 RGB565 screen and the layers composed onto it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/platform/countdown.h"
#include "host/platform/surface.h"

namespace vorbix::host {

struct Layer {
  int32_t x = 0;  // position of the top-left pixel on the screen
  int32_t y = 0;
  std::unique_ptr<uint16_t[]> pixels;
  Surface surface;
};

class Display {
 public:
  static constexpr int kMaxLayers = 16;
  static constexpr int kMaxLayerSide = 2048;

  Display();

  // A handle >= 0 (the lowest free one, as handsets number their few
  // layers), or -1 when the size, the transparent colour or the number of
  // layers is refused. The new layer's pixels are black.
  int32_t create_layer(int32_t x, int32_t y, int32_t width, int32_t height, int32_t transparent);
  // The nth create from now (1 = the next) is refused, as a handset short of
  // memory for a layer would; 0 cancels.
  void refuse_nth(int nth) { refusal_.arm(nth); }
  Layer* find(int32_t handle);
  const Layer* find(int32_t handle) const;
  bool remove(int32_t handle);
  int layer_count() const;

  // Composes the layers onto a black screen in the order given, skipping
  // each layer's transparent colour. Refused (false, screen unchanged) for
  // an empty list or any unknown handle.
  bool flush(std::span<const int32_t> handles);
  const uint16_t* screen() const { return screen_.data(); }
  uint64_t flush_count() const { return flushes_; }

 private:
  static bool covers_screen(const Layer& layer);
  void compose(const Layer& layer);

  std::vector<std::unique_ptr<Layer>> slots_;  // index = handle
  std::vector<uint16_t> screen_;
  uint64_t flushes_ = 0;
  Countdown refusal_;
};

}  // namespace vorbix::host
