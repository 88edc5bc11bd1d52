/*
 * Draws rectangles, lines, rounded rectangles and polygons straight into a surface's pixels. Each
 * shape is broken into horizontal runs or single pixels, which fill_box and plot cut to the clip.
 * Both edges of the clip are inclusive, and nothing here compares coordinates with the surface's
 * size, so the clip must lie within the surface. Coordinates are widened to 64 bits before sizes
 * are added, so shapes near the int32 limits do not wrap.
 */
#include "host/platform/draw.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "host/platform/pixel_rows.h"
#include "host/platform/wide_math.h"

namespace vorbix::host::draw {
namespace {

// Fills the inclusive box (x1, y1) .. (x2, y2), cut to the clip.
void fill_box(Surface& s, const ClipRect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
              uint16_t colour) {
  x1 = std::max<int64_t>(x1, clip.x1);
  y1 = std::max<int64_t>(y1, clip.y1);
  x2 = std::min<int64_t>(x2, clip.x2);
  y2 = std::min<int64_t>(y2, clip.y2);
  // Callers rely on an inverted box drawing nothing: the inside of a rectangle one or two pixels
  // wide arrives here as one.
  if (x1 > x2 || y1 > y2) return;
  for (int64_t y = y1; y <= y2; ++y) {
    fill_pixels(s.pixels + y * s.width + x1, static_cast<std::size_t>(x2 - x1 + 1), colour);
  }
}

void plot(Surface& s, const ClipRect& clip, int64_t x, int64_t y, uint16_t colour) {
  if (x >= clip.x1 && x <= clip.x2 && y >= clip.y1 && y <= clip.y2) {
    s.pixels[y * s.width + x] = colour;
  }
}

void outline(Surface& s, const ClipRect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
             uint16_t colour) {
  fill_box(s, clip, x1, y1, x2, y1, colour);
  fill_box(s, clip, x1, y2, x2, y2, colour);
  // The sides leave out the corner rows, already drawn above; at a height of 1 or 2 these boxes
  // are empty.
  fill_box(s, clip, x1, y1 + 1, x1, y2 - 1, colour);
  fill_box(s, clip, x2, y1 + 1, x2, y2 - 1, colour);
}

}  // namespace

void fill_rect(Surface& s, const ClipRect& clip, int32_t x, int32_t y, int32_t width,
               int32_t height, uint16_t line, uint16_t fill) {
  if (width <= 0 || height <= 0 || clip.empty()) return;
  const int64_t x2 = int64_t{x} + width - 1;
  const int64_t y2 = int64_t{y} + height - 1;
  fill_box(s, clip, int64_t{x} + 1, int64_t{y} + 1, x2 - 1, y2 - 1, fill);
  outline(s, clip, x, y, x2, y2, line);
}

void rect(Surface& s, const ClipRect& clip, int32_t x, int32_t y, int32_t width, int32_t height,
          uint16_t colour) {
  if (width <= 0 || height <= 0 || clip.empty()) return;
  outline(s, clip, x, y, int64_t{x} + width - 1, int64_t{y} + height - 1, colour);
}

void line(Surface& s, const ClipRect& clip, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
          uint16_t colour) {
  if (clip.empty()) return;
  // Walk along the major axis (a) in increasing order; the minor axis (b)
  // is computed per step, so the walk can start at the clip edge at once.
  const bool steep = std::abs(int64_t{y2} - y1) > std::abs(int64_t{x2} - x1);
  int64_t a1 = steep ? y1 : x1, b1 = steep ? x1 : y1;
  int64_t a2 = steep ? y2 : x2, b2 = steep ? x2 : y2;
  // Ordering the ends makes a line cover the same pixels whichever end is given first.
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const int64_t da = a2 - a1;
  const int64_t db = b2 - b1;
  // Only the walk is cut here. The minor position is still worked out from a1, so a clipped line
  // keeps exactly the pixels it would have had unclipped.
  const int64_t a_lo = std::max<int64_t>(a1, steep ? clip.y1 : clip.x1);
  const int64_t a_hi = std::min<int64_t>(a2, steep ? clip.y2 : clip.x2);
  for (int64_t a = a_lo; a <= a_hi; ++a) {
    int64_t b = b1;
    if (da != 0) {
      // Rounded to nearest, halves away from the start. Walking the major
      // axis keeps t and |db| at most da, below 2^33; their product needs
      // more than 64 bits only on lines longer than any screen.
      const auto t = static_cast<uint64_t>(a - a1);
      const auto d = static_cast<uint64_t>(db < 0 ? -db : db);
      const auto twice_da = static_cast<uint64_t>(da) * 2;
      // This is t * d / da plus one half, in whole numbers. From (0, 0) to (4, 2), step 1 gives (4
      // + 4) / 8 = 1 and step 2 gives (8 + 4) / 8 = 1. In the narrow case 2 * t * d stays below
      // 2^63, so adding da still fits. The result never exceeds d, so the low half of the wide
      // quotient is all of it.
      const uint64_t offset =
          t < (uint64_t{1} << 31) && d < (uint64_t{1} << 31)
              ? (2 * t * d + static_cast<uint64_t>(da)) / twice_da
              : wide_divide(wide_add(wide_multiply(2 * t, d), static_cast<uint64_t>(da)), twice_da)
                    .low;
      b += db < 0 ? -static_cast<int64_t>(offset) : static_cast<int64_t>(offset);
    }
    if (steep) {
      plot(s, clip, b, a, colour);
    } else {
      plot(s, clip, a, b, colour);
    }
  }
}

void fill_roundrect(Surface& s, const ClipRect& clip, int32_t x, int32_t y, int32_t width,
                    int32_t height, int32_t corner, uint16_t colour) {
  if (width <= 0 || height <= 0 || clip.empty()) return;
  // Limiting the radius to half the shorter side keeps the top and bottom corners from claiming
  // the same row; a negative corner means square ones.
  const int64_t r = std::clamp<int64_t>(corner, 0, std::min(width, height) / 2);
  const int64_t y_lo = std::max<int64_t>(y, clip.y1);
  const int64_t y_hi = std::min<int64_t>(int64_t{y} + height - 1, clip.y2);
  for (int64_t row = y_lo; row <= y_hi; ++row) {
    const int64_t j = row - y;
    // Distance of the row's centre from the centre of its corner circles.
    long double d = 0;
    if (j < r) {
      d = static_cast<long double>(r - j) - 0.5L;
    } else if (j >= height - r) {
      d = static_cast<long double>(j - (height - r)) + 0.5L;
    }
    int64_t inset = 0;
    if (d > 0) {
      const long double half = std::sqrt(static_cast<long double>(r * r) - d * d);
      // The inset is the first column whose centre lies within the circle. With r = 4 the top row
      // has d = 3.5 and half about 1.94, so ceil(1.56) leaves out 2 pixels; the next two rows
      // leave out 1 and 0.
      inset = std::max<int64_t>(0, static_cast<int64_t>(std::ceil(r - 0.5L - half)));
    }
    fill_box(s, clip, int64_t{x} + inset, row, int64_t{x} + width - 1 - inset, row, colour);
  }
}

void fill_polygon(Surface& s, const ClipRect& clip, std::span<const vm_graphic_point> points,
                  uint16_t colour) {
  if (points.size() < 3 || clip.empty()) return;
  struct Edge {
    double x0, y0, slope, y_top, y_bottom;
  };
  std::vector<Edge> edges;
  edges.reserve(points.size());
  int y_min = INT16_MAX, y_max = INT16_MIN;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const vm_graphic_point& p = points[i];
    // The index wraps round, so the last point is joined to the first and the outline is closed.
    const vm_graphic_point& q = points[(i + 1) % points.size()];
    y_min = std::min<int>(y_min, p.y);
    y_max = std::max<int>(y_max, p.y);
    if (p.y == q.y) continue;  // a horizontal edge crosses no pixel centre
    edges.push_back({double(p.x), double(p.y), double(q.x - p.x) / double(q.y - p.y),
                     double(std::min(p.y, q.y)), double(std::max(p.y, q.y))});
  }
  std::vector<double> crossings;
  const int row_lo = std::max(y_min, clip.y1);
  const int row_hi = std::min(y_max, clip.y2);
  for (int row = row_lo; row <= row_hi; ++row) {
    const double yc = row + 0.5;
    crossings.clear();
    for (const Edge& e : edges) {
      // The top end counts and the bottom one does not, so a corner shared by two edges running on
      // downwards is not counted twice, and a closed outline gives an even number of crossings per
      // row.
      if (yc >= e.y_top && yc < e.y_bottom) crossings.push_back(e.x0 + (yc - e.y0) * e.slope);
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings are filled in pairs, so areas the outline encloses twice stay unpainted.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      // A pixel is painted when its centre is at or right of the first crossing and left of the
      // second: crossings at 1.0 and 4.0 fill columns 1 to 3. Polygons sharing an edge therefore
      // do not overlap along it.
      const auto from = static_cast<int64_t>(std::ceil(crossings[k] - 0.5));
      const auto to = static_cast<int64_t>(std::ceil(crossings[k + 1] - 0.5)) - 1;
      fill_box(s, clip, from, row, to, row, colour);
    }
  }
}

}  // namespace vorbix::host::draw
