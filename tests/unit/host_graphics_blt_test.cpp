// SPDX-License-Identifier: Apache-2.0
// vm_graphic_blt: which pixels it copies, and what it refuses.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tests/unit/host_graphics_fixtures.h"
#include "tests/unit/host_graphics_test_support.h"

namespace {

using vorbix::test::GraphicsBench;

// Every pixel of `surface` a distinct value: 100 + its index.
void number_pixels(vorbix::host::Surface& surface) {
  // Rows are taken to lie end to end, so the index of (x, y) is y * width + x. Starting at 100
  // keeps the values clear of 0, which marks an untouched pixel, and of 7, the source layer's key.
  for (int i = 0; i < surface.width * surface.height; ++i) {
    surface.pixels[i] = static_cast<uint16_t>(100 + i);
  }
}

// A 10 by 10 destination plus a 6 by 4 source layer whose pixels hold 100 to 123. As no source
// value is 0 or 7, a copied pixel can be told from a blank one and none is skipped as transparent
// unless a test plants the key.
struct BltBench : GraphicsBench {
  BltBench() : GraphicsBench(10, 10) {
    source_layer = g.create_layer(0, 0, 6, 4, 7);
    source = g.layer_buffer(source_layer);
    number_pixels(*g.find_surface(source));
  }
  // The value the source holds at (x, y).
  static uint16_t src(int x, int y) { return static_cast<uint16_t>(100 + y * 6 + x); }

  int32_t source_layer;
  uint8_t* source;
};

TEST(HostGraphicsBlt, CopiesTheRectangleCutToBothSurfaces) {
  BltBench t;
  EXPECT_EQ(t.g.blt(t.buffer, 2, 3, t.source, 1, 1, 3, 2, 1), 0);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      // The rectangle is 3 by 2 at (2, 3), and its source corner is (1, 1), so destination (x, y)
      // reads source (x - 1, y - 2): (2, 3) gets src(1, 1), which is 107.
      const bool inside = x >= 2 && x < 5 && y >= 3 && y < 5;
      EXPECT_EQ(t.at(x, y), inside ? BltBench::src(x - 1, y - 2) : 0) << x << "," << y;
    }
  }
  // Hanging over the destination's top-left and the source's bottom-right.
  BltBench edges;
  // The size is cut to the source's 6 by 4, which spans columns -2 to 3 and rows -1 to 2. Cutting
  // the left and top must move the source corner along too, so (0, 0) gets src(2, 1) = 108.
  EXPECT_EQ(edges.g.blt(edges.buffer, -2, -1, edges.source, 0, 0, 100, 100, 1), 0);
  EXPECT_EQ(edges.at(0, 0), BltBench::src(2, 1));
  EXPECT_EQ(edges.at(3, 2), BltBench::src(5, 3));
  EXPECT_EQ(edges.at(4, 2), 0);
  EXPECT_EQ(edges.at(0, 3), 0);
  BltBench far;
  // The source's column 0 would land on destination column 11, past the edge, so nothing is left
  // to copy. That still counts as success and returns 0.
  EXPECT_EQ(far.g.blt(far.buffer, 8, 9, far.source, -3, -2, 6, 4, 1), 0);
  EXPECT_EQ(far.at(8, 9), 0);  // (-3, -2) lies outside the source
  EXPECT_EQ(far.count(0), 100);
  // Two columns and three rows fit; the last of them, (9, 9), is 1 right and 2 down from the
  // corner and gets 113.
  EXPECT_EQ(far.g.blt(far.buffer, 8, 7, far.source, 0, 0, 6, 4, 1), 0);
  EXPECT_EQ(far.at(9, 9), BltBench::src(1, 2));
}

TEST(HostGraphicsBlt, SkipsTheSourcesTransparentColour) {
  BltBench t;
  // A background of 9 shows a skipped pixel for what it is: a copied key would read 7.
  t.g.fill_rect(t.buffer, 0, 0, 10, 10, 9, 9);
  auto* s = t.g.find_surface(t.source);
  s->pixels[0] = 7;  // the source layer's key
  // Index 7 is (1, 1) in a source 6 wide.
  s->pixels[7] = 7;
  ASSERT_EQ(t.g.blt(t.buffer, 0, 0, t.source, 0, 0, 6, 4, 1), 0);
  EXPECT_EQ(t.at(0, 0), 9);
  EXPECT_EQ(t.at(1, 1), 9);
  EXPECT_EQ(t.at(1, 0), BltBench::src(1, 0));
  EXPECT_EQ(t.at(2, 1), BltBench::src(2, 1));
}

TEST(HostGraphicsBlt, TheClipLimitsLayersButNotCanvases) {
  BltBench t;
  t.g.set_clip(1, 1, 3, 3);
  ASSERT_EQ(t.g.blt(t.buffer, 0, 0, t.source, 0, 0, 6, 4, 1), 0);
  // The clip's right and bottom edges are exclusive, so (1, 1, 3, 3) lets through 2 by 2 pixels
  // and 96 of the 100 stay 0.
  EXPECT_EQ(t.count(0), 96);
  EXPECT_EQ(t.at(1, 1), BltBench::src(1, 1));
  EXPECT_EQ(t.at(2, 2), BltBench::src(2, 2));

  const auto gif = vorbix::test::encode_gif(4, 4, {{0, 0, 0}, {255, 255, 255}},
                                            {vorbix::test::solid_image(0, 0, 4, 4, 0)});
  const int32_t canvas = t.g.load_image(gif.data(), static_cast<int32_t>(gif.size()));
  ASSERT_GE(canvas, 0);
  uint8_t* pixels = t.g.canvas_buffer(canvas);
  // The clip is still set here. Pixels 0 and 15, the canvas's (0, 0) and (3, 3), both lie outside
  // it and must be written all the same.
  ASSERT_EQ(t.g.blt(pixels, 0, 0, t.source, 0, 0, 4, 4, 1), 0);
  const auto* canvas_surface = t.g.find_surface(pixels);
  EXPECT_EQ(canvas_surface->pixels[0], BltBench::src(0, 0));
  EXPECT_EQ(canvas_surface->pixels[15], BltBench::src(3, 3));
}

TEST(HostGraphicsBlt, CopyWithinOneBufferReadsTheOriginalPixels) {
  GraphicsBench t;
  number_pixels(*t.surface);
  // The expected values need a snapshot, since source and destination overlap. A plain copy in
  // ascending order would read pixels it had just written: (2, 2) would get the 100 already moved
  // to (1, 1), not 111.
  std::vector<uint16_t> before(t.surface->pixels, t.surface->pixels + 100);
  ASSERT_EQ(t.g.blt(t.buffer, 1, 1, t.buffer, 0, 0, 9, 9, 1), 0);
  for (int y = 1; y < 10; ++y) {
    for (int x = 1; x < 10; ++x) EXPECT_EQ(t.at(x, y), before[(y - 1) * 10 + (x - 1)]);
  }
}

TEST(HostGraphicsBlt, RefusesUnknownBuffersAndFrames) {
  BltBench t;
  uint16_t stray[16] = {};
  auto* foreign = reinterpret_cast<uint8_t*>(stray);
  EXPECT_LT(t.g.blt(foreign, 0, 0, t.source, 0, 0, 2, 2, 1), 0);
  EXPECT_LT(t.g.blt(t.buffer, 0, 0, foreign, 0, 0, 2, 2, 1), 0);
  EXPECT_LT(t.g.blt(t.buffer, 0, 0, nullptr, 0, 0, 2, 2, 1), 0);
  EXPECT_LT(t.g.blt(t.buffer, 0, 0, t.source + 2, 0, 0, 2, 2, 1), 0);
  // Frames count from 1 and a layer has just the one, so 2 is as wrong as 0.
  for (int32_t frame : {0, -1, 2, INT32_MAX}) {
    EXPECT_LT(t.g.blt(t.buffer, 0, 0, t.source, 0, 0, 2, 2, frame), 0) << frame;
  }
  EXPECT_EQ(t.count(0), 100);

  const auto gif = vorbix::test::encode_gif(
      2, 2, {{0, 0, 0}, {255, 255, 255}},
      {vorbix::test::solid_image(0, 0, 2, 2, 0), vorbix::test::solid_image(0, 0, 2, 2, 1)});
  const int32_t canvas = t.g.load_image(gif.data(), static_cast<int32_t>(gif.size()));
  uint8_t* frames = t.g.canvas_buffer(canvas);
  EXPECT_LT(t.g.blt(t.buffer, 0, 0, frames, 0, 0, 2, 2, 3), 0);
  EXPECT_EQ(t.g.blt(t.buffer, 0, 0, frames, 0, 0, 2, 2, 2), 0);
  EXPECT_EQ(t.at(1, 1), 0xFFFF);  // frame 2 is white
  ASSERT_EQ(t.g.release_canvas(canvas), 0);
  // `frames` is passed only as an address to look up; once its canvas is released it must no
  // longer name a surface.
  EXPECT_LT(t.g.blt(t.buffer, 0, 0, frames, 0, 0, 2, 2, 1), 0);
}

TEST(HostGraphicsBlt, HostileRectanglesCopyNothingOutside) {
  const int32_t values[] = {INT32_MIN, -7, -1, 0, 3, 9, 10, INT32_MAX};
  BltBench t;
  t.g.set_clip(2, 2, 7, 7);
  for (int32_t a : values) {
    for (int32_t b : values) {
      for (int32_t c : values) {
        for (int32_t d : values) {
          // Sizes reuse the coordinates, so negative, zero and huge widths and heights meet each
          // kind of corner. A rectangle that leaves nothing to copy returns 0, unlike an unknown
          // buffer or frame.
          EXPECT_EQ(t.g.blt(t.buffer, a, b, t.source, c, d, a, c, 1), 0);
          EXPECT_EQ(t.g.blt(t.buffer, c, d, t.source, a, b, b, d, 1), 0);
        }
      }
    }
  }
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      if (x < 2 || x > 7 || y < 2 || y > 7) {
        EXPECT_EQ(t.at(x, y), 0) << x << "," << y;
      }
    }
  }
}

}  // namespace
