// SPDX-License-Identifier: Apache-2.0
// The pixel buffers the platform hands out, and the clip that bounds drawing
// on them: the types every drawing piece shares.
#pragma once

#include <cstdint>

namespace vorbix::host {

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

}  // namespace vorbix::host
