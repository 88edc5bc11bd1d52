// SPDX-License-Identifier: Apache-2.0
// Drawing primitives: what they paint, and that no coordinate, size or
// count makes them paint outside their surface or the clip.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "tests/unit/host_graphics_test_support.h"

namespace {

using Rows = std::vector<std::string>;
using vorbix::test::GraphicsBench;

// `colour` dies when this returns, so the polygons drawn afterwards rely on its value having been
// taken during the call.
void set_colour(GraphicsBench& t, uint32_t rgb565) {
  vm_graphic_color colour{rgb565, 0xFF7648};
  t.g.set_colour(&colour);
}

// Unlike the other primitives here, the polygon fill takes the layer's handle instead of its
// buffer, and no colour: it paints with the last one set, so set_colour has to come first.
void polygon(GraphicsBench& t, std::vector<vm_graphic_point> points) {
  t.g.fill_polygon(t.layer, points.data(), static_cast<int32_t>(points.size()));
}

TEST(HostGraphicsDraw, FillRectOutlinesAndFillsRectOutlinesOnly) {
  GraphicsBench t;
  // The arguments are corner, size, outline value and fill value: 5 by 4 from (1, 1) covers
  // columns 1 to 5 and rows 1 to 4, leaving a 3 by 2 interior for the fill.
  t.g.fill_rect(t.buffer, 1, 1, 5, 4, 1, 2);
  t.g.rect(t.buffer, 6, 6, 3, 3, 1);
  t.g.rect(t.buffer, 0, 9, 0, 1, 1);          // zero width: nothing
  t.g.fill_rect(t.buffer, 9, 0, 1, 3, 1, 2);  // one wide: all outline
  EXPECT_EQ(t.rows({{1, '#'}, {2, 'o'}}), (Rows{
                                              ".........#",
                                              ".#####...#",
                                              ".#ooo#...#",
                                              ".#ooo#....",
                                              ".#####....",
                                              "..........",
                                              "......###.",
                                              "......#.#.",
                                              "......###.",
                                              "..........",
                                          }));
}

TEST(HostGraphicsDraw, LineIncludesBothEndsInEveryDirection) {
  GraphicsBench t(20, 20);
  t.g.line(t.buffer, 0, 0, 6, 2, 1);
  // One pixel a column, with y the nearest row to x / 3: columns 0 and 1 stay on row 0, 2 to 4
  // round to row 1, 5 and 6 to row 2.
  EXPECT_EQ(t.rows()[0].substr(0, 8), "##......");
  EXPECT_EQ(t.rows()[1].substr(0, 8), "..###...");
  EXPECT_EQ(t.rows()[2].substr(0, 8), ".....##.");

  // Ends on both axes, on a diagonal, and at shallow and steep slopes around the centre (10, 10),
  // so that either axis gets to be the longer one, in both directions.
  const std::pair<int, int> ends[] = {{19, 10}, {18, 15}, {17, 17}, {13, 19}, {10, 19},
                                      {4, 18},  {1, 10},  {2, 3},   {10, 0},  {16, 1}};
  for (auto [x, y] : ends) {
    GraphicsBench forward(20, 20), backward(20, 20);
    forward.g.line(forward.buffer, 10, 10, x, y, 1);
    backward.g.line(backward.buffer, x, y, 10, 10, 1);
    SCOPED_TRACE(testing::Message() << "to " << x << "," << y);
    EXPECT_EQ(forward.at(10, 10), 1);
    EXPECT_EQ(forward.at(x, y), 1);
    // A line has one pixel for each step along its longer axis, plus the starting one: to (18, 15)
    // that is max(8, 5) + 1 = 9.
    EXPECT_EQ(forward.count(1), std::max(std::abs(x - 10), std::abs(y - 10)) + 1);
    // Ties must round the same way from either end. Halfway to (18, 15) the exact row is 12.5, and
    // rounding away from the start would give 13 one way and 12 the other.
    EXPECT_EQ(forward.rows(), backward.rows());
  }
  GraphicsBench dot;
  dot.g.line(dot.buffer, 4, 4, 4, 4, 1);
  EXPECT_EQ(dot.count(1), 1);
}

TEST(HostGraphicsDraw, RoundRectCutsCornersAndLimitsTheRadius) {
  GraphicsBench t;
  // Radius 2 takes a single pixel off each corner of the 8 by 6 box.
  t.g.fill_roundrect(t.buffer, 1, 1, 8, 6, 2, 1);
  EXPECT_EQ(t.rows(), (Rows{
                          "..........",
                          "..######..",
                          ".########.",
                          ".########.",
                          ".########.",
                          ".########.",
                          "..######..",
                          "..........",
                          "..........",
                          "..........",
                      }));
  GraphicsBench huge, half;
  // The radius is held to half the shorter side, rounded down: with a height of 7, both 1000 and 3
  // draw with 3.
  huge.g.fill_roundrect(huge.buffer, 0, 0, 10, 7, 1000, 1);
  half.g.fill_roundrect(half.buffer, 0, 0, 10, 7, 3, 1);
  EXPECT_EQ(huge.rows(), half.rows());
  EXPECT_EQ(huge.at(0, 0), 0);
  EXPECT_EQ(huge.at(5, 0), 1);
  GraphicsBench square;
  // A negative radius counts as 0, so the 3 by 3 square keeps its corners and has 9 pixels.
  square.g.fill_roundrect(square.buffer, 2, 2, 3, 3, -5, 1);
  EXPECT_EQ(square.count(1), 9);
}

TEST(HostGraphicsDraw, PolygonEvenOddLeavesHolesOpen) {
  // Outer square and hole run the same way round: a non-zero fill would
  // close the hole, even-odd keeps it.
  GraphicsBench holed;
  set_colour(holed, 0xAB01);
  // Both squares are one path, each returning to its first point. The step from (1, 1) to (3, 3)
  // and the closing edge back run over the same line, so they cancel out and leave no seam between
  // outline and hole.
  polygon(holed, {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}, {3, 3}, {7, 3}, {7, 7}, {3, 7}, {3, 3}});
  EXPECT_EQ(holed.rows({{0xAB01, '#'}}), (Rows{
                                             "..........",
                                             ".########.",
                                             ".########.",
                                             ".##....##.",
                                             ".##....##.",
                                             ".##....##.",
                                             ".##....##.",
                                             ".########.",
                                             ".########.",
                                             "..........",
                                         }));
  // One path over two squares that overlap: the overlap is outside.
  GraphicsBench overlap;
  set_colour(overlap, 1);
  // The squares share columns 4 and 5 on rows 4 and 5. A point there is inside both, which makes
  // an even number of crossings, so those four pixels stay blank.
  polygon(overlap,
          {{1, 1}, {6, 1}, {6, 6}, {1, 6}, {1, 1}, {4, 4}, {9, 4}, {9, 9}, {4, 9}, {4, 4}});
  EXPECT_EQ(overlap.rows(), (Rows{
                                "..........",
                                ".#####....",
                                ".#####....",
                                ".#####....",
                                ".###..###.",
                                ".###..###.",
                                "....#####.",
                                "....#####.",
                                "....#####.",
                                "..........",
                            }));
}

TEST(HostGraphicsDraw, PolygonIsClosedAndUsesTheLastColourSet) {
  GraphicsBench t;
  set_colour(t, 0x12345);  // only the low 16 bits are a colour
  // The second colour replaces the first, and its low 16 bits are 0x0007. The null pointer after
  // it must leave that in place.
  set_colour(t, 0x10007);
  t.g.set_colour(nullptr);  // ignored
  polygon(t, {{0, 0}, {8, 0}, {0, 8}});
  // The closing edge runs from (0, 8) to (0, 0); the hypotenuse from (8, 0)
  // to (0, 8) keeps the pixels whose centre is above it: x + y <= 6.
  EXPECT_EQ(t.at(0, 0), 0x0007);
  EXPECT_EQ(t.at(0, 6), 0x0007);
  EXPECT_EQ(t.at(6, 0), 0x0007);
  EXPECT_EQ(t.at(0, 7), 0);
  // Rows 0 to 6 hold 7, 6, 5, 4, 3, 2 and 1 pixels, 28 in sum. The centre of (0, 7) is (0.5, 7.5),
  // exactly on the hypotenuse, and is left out.
  EXPECT_EQ(t.count(0x0007), 28);
}

// (2, 3, 6, 7) keeps columns 2 ... 5 and rows 3 ... 6: the right and bottom
// edges are exclusive, so x + width and y + height clip to the box.
TEST(HostGraphicsDraw, ClipTakesItsLeftAndTopEdgesButNotItsRightAndBottom) {
  GraphicsBench t;
  t.g.set_clip(2, 3, 6, 7);
  // Each of the four shapes below runs past the clip and paints the same value, so a leak from any
  // of them would show in the one picture.
  t.g.fill_rect(t.buffer, -5, -5, 20, 20, 1, 1);
  t.g.line(t.buffer, 0, 9, 9, 0, 1);
  set_colour(t, 1);
  polygon(t, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}});
  t.g.fill_roundrect(t.buffer, 0, 0, 10, 10, 1, 1);
  EXPECT_EQ(t.rows(), (Rows{
                          "..........",
                          "..........",
                          "..........",
                          "..####....",
                          "..####....",
                          "..####....",
                          "..####....",
                          "..........",
                          "..........",
                          "..........",
                      }));
  t.g.reset_clip();
  // A new value proves that the whole surface can be painted again, as the 1s from before would
  // hide a clip still in force.
  t.g.fill_rect(t.buffer, 0, 0, 10, 10, 2, 2);
  EXPECT_EQ(t.count(2), 100);

  // Edges at the ends of the range: nothing, and everything.
  t.g.set_clip(INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN);
  t.g.fill_rect(t.buffer, 0, 0, 10, 10, 3, 3);
  EXPECT_EQ(t.count(3), 0);
  t.g.set_clip(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  t.g.fill_rect(t.buffer, 0, 0, 10, 10, 3, 3);
  EXPECT_EQ(t.count(3), 100);
}

TEST(HostGraphicsDraw, SurfaceEdgesCutEveryPrimitive) {
  GraphicsBench t;
  t.g.fill_rect(t.buffer, 0, 0, 10, 10, 1, 2);  // outline exactly on the four edges
  // The outline has 4 * 10 - 4 = 36 pixels, the corners counted once, and the inside 8 * 8 = 64.
  EXPECT_EQ(t.count(1), 36);
  EXPECT_EQ(t.count(2), 64);
  // The outline falls on row and column -1 and 10, so only the fill reaches the surface. An
  // outline moved inwards by the cutting would leave 3s at the edges.
  t.g.fill_rect(t.buffer, -1, -1, 12, 12, 3, 4);  // outline just outside on all sides
  EXPECT_EQ(t.count(4), 100);
  t.g.set_clip(-50, -50, 500, 500);  // a clip larger than the surface
  t.g.line(t.buffer, -20, 5, 30, 5, 5);
  EXPECT_EQ(t.count(5), 10);
}

TEST(HostGraphicsDraw, HostileArgumentsPaintNothingOutsideTheClip) {
  // The ends of the range are where x + width, a negated value or a difference of coordinates no
  // longer fits in 32 bits.
  const int32_t values[] = {INT32_MIN, INT32_MIN + 1, -100000,       -1,       0, 4, 9,
                            10,        100000,        INT32_MAX - 1, INT32_MAX};
  GraphicsBench t;
  t.g.set_clip(2, 2, 7, 7);
  for (int32_t a : values) {
    for (int32_t b : values) {
      for (int32_t c : values) {
        for (int32_t d : values) {
          t.g.fill_rect(t.buffer, a, b, c, d, 1, 1);
          t.g.rect(t.buffer, a, b, c, d, 1);
          t.g.line(t.buffer, a, b, c, d, 1);
          // The third value serves as width and as radius, so huge and negative radii are tried as
          // well.
          t.g.fill_roundrect(t.buffer, a, b, c, d, c, 1);
        }
      }
    }
  }
  // Polygon points are tried at the limits of 16 bits, not 32.
  const int16_t extremes[] = {INT16_MIN, -1, 0, 5, INT16_MAX};
  set_colour(t, 1);
  for (int16_t a : extremes) {
    for (int16_t b : extremes) {
      polygon(t, {{a, b}, {b, a}, {INT16_MAX, INT16_MIN}, {a, a}});
    }
  }
  vm_graphic_point points[3] = {{0, 0}, {9, 0}, {0, 9}};
  // Counts of zero or below, a null list and handles of no layer must each paint nothing, though
  // the three points themselves make a valid triangle.
  t.g.fill_polygon(t.layer, points, 0);
  t.g.fill_polygon(t.layer, points, -3);
  t.g.fill_polygon(t.layer, points, INT32_MIN);
  t.g.fill_polygon(t.layer, nullptr, 3);
  t.g.fill_polygon(-1, points, 3);
  t.g.fill_polygon(INT32_MAX, points, 3);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      if (x < 2 || x > 7 || y < 2 || y > 7) {
        EXPECT_EQ(t.at(x, y), 0) << x << "," << y;
      }
    }
  }
  // The longest line there is crosses the clip on its diagonal.
  t.g.reset_clip();
  GraphicsBench diagonal;
  // The ends are 4294967295 apart on each axis, more than an int32_t holds, yet the visible part
  // must still hit the diagonal exactly.
  diagonal.g.line(diagonal.buffer, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(diagonal.at(i, i), 1);
  EXPECT_EQ(diagonal.count(1), 10);
}

TEST(HostGraphicsDraw, UnknownBuffersAreIgnored) {
  GraphicsBench t;
  // As large as the bench's surface, so a primitive that wrongly accepted this buffer would leave
  // its marks here for the count at the end to find.
  uint16_t stray[100] = {};
  auto* foreign = reinterpret_cast<uint8_t*>(stray);
  t.g.fill_rect(foreign, 0, 0, 10, 10, 1, 1);
  t.g.rect(nullptr, 0, 0, 10, 10, 1);
  t.g.line(t.buffer + 2, 0, 0, 9, 9, 1);  // inside a layer, but not its start
  t.g.fill_roundrect(foreign, 0, 0, 10, 10, 2, 1);
  EXPECT_EQ(t.count(0), 100);
  EXPECT_EQ(std::count(std::begin(stray), std::end(stray), 0), 100);
}

}  // namespace
