// SPDX-License-Identifier: Apache-2.0
// Drawing primitives on one surface. Every primitive draws only inside
// `clip`, which the caller has already cut to the surface, and works in
// 64-bit (or wider) arithmetic so any int32 coordinate or size is safe.
#pragma once

#include <cstdint>
#include <span>

#include "host/platform/surface.h"
#include "platform/vm.h"

namespace vorbix::host::draw {

// A w x h box: a one-pixel outline in `line`, the inside in `fill`.
void fill_rect(Surface& s, const ClipRect& clip, int32_t x, int32_t y, int32_t width,
               int32_t height, uint16_t line, uint16_t fill);
// The one-pixel outline of a w x h box.
void rect(Surface& s, const ClipRect& clip, int32_t x, int32_t y, int32_t width, int32_t height,
          uint16_t colour);
// Both ends included; a line and its reverse cover the same pixels.
void line(Surface& s, const ClipRect& clip, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
          uint16_t colour);
// A filled box whose corners are quarter circles of radius `corner`
// (limited to half the shorter side; below 0 means square corners).
void fill_roundrect(Surface& s, const ClipRect& clip, int32_t x, int32_t y, int32_t width,
                    int32_t height, int32_t corner, uint16_t colour);
// Even-odd fill of the polygon through `points`, closed from the last point
// to the first. A pixel is inside when its centre is.
void fill_polygon(Surface& s, const ClipRect& clip, std::span<const vm_graphic_point> points,
                  uint16_t colour);

}  // namespace vorbix::host::draw
