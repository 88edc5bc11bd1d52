// SPDX-License-Identifier: Apache-2.0
// Layers and flush: handles, refusals, and how flush composes the screen.
#include <gtest/gtest.h>

#include <climits>

#include "tests/unit/host_graphics_test_support.h"

namespace {

using vorbix::host::Display;
using vorbix::host::kScreenHeight;
using vorbix::host::kScreenWidth;
using vorbix::test::GraphicsBench;

// Layers are created on a GraphicsBench, painted through their buffers and composed onto the
// screen by flush, whose pixels are then read back one at a time. Handles are passed to flush from
// bottom to top, and a layer's position decides which of its pixels reach the screen. Painting
// changes only the layer's buffer: the screen keeps its old contents until a flush succeeds. Small
// colour numbers mark which layer a pixel came from, with 0 for black where nothing was drawn.
uint16_t screen_at(const vorbix::host::Graphics& graphics, int x, int y) {
  return graphics.screen()[y * kScreenWidth + x];
}

TEST(HostGraphicsLayers, HandlesAreTheLowestFreeAndBadOnesAreRefused) {
  GraphicsBench t;  // holds layer 0
  auto& g = t.g;
  EXPECT_EQ(g.create_layer(0, 0, 5, 5, -1), 1);
  EXPECT_EQ(g.delete_layer(0), 0);
  EXPECT_EQ(g.delete_layer(0), -1);
  EXPECT_EQ(t.g.find_surface(t.buffer), nullptr);  // the old buffer is gone
  // Handle 0 is free again and is reused although 1 is still live, so a layer handle kept after
  // deletion can come to mean another layer.
  EXPECT_EQ(g.create_layer(0, 0, 5, 5, -1), 0);
  EXPECT_EQ(t.g.layer_count(), 2);
  // Layers 0 and 1 are live here, so 2 is the nearest handle not in use.
  for (int32_t bad : {-1, 2, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(g.layer_buffer(bad), nullptr) << bad;
    EXPECT_EQ(g.delete_layer(bad), -1) << bad;
  }
  // In turn: no width, a negative height, a width far too large, a side one past the limit, and a
  // key on either side of the accepted range, where -1 means none and 0xFFFF is the highest
  // colour.
  const int32_t refused[][5] = {{0, 0, 0, 5, -1},         {0, 0, 5, -1, -1},
                                {0, 0, INT32_MAX, 5, -1}, {0, 0, 5, Display::kMaxLayerSide + 1, -1},
                                {0, 0, 5, 5, -2},         {0, 0, 5, 5, 0x10000}};
  for (const auto& a : refused) EXPECT_LT(g.create_layer(a[0], a[1], a[2], a[3], a[4]), 0);
  while (t.g.layer_count() < Display::kMaxLayers) {
    // Extreme positions are accepted, as a layer may lie wholly off the screen. Only the number of
    // layers stops the loop.
    ASSERT_GE(g.create_layer(INT32_MIN, INT32_MAX, 1, 1, 0xFFFF), 0);
  }
  EXPECT_LT(g.create_layer(0, 0, 1, 1, -1), 0);
}

TEST(HostGraphicsLayers, FlushComposesInOrderSkippingTransparentPixels) {
  GraphicsBench t(kScreenWidth, kScreenHeight);
  auto& g = t.g;
  g.fill_rect(t.buffer, 0, 0, kScreenWidth, kScreenHeight, 1, 1);
  // A 4 x 3 layer keyed on colour 5, with two opaque pixels.
  const int32_t top = g.create_layer(10, 20, 4, 3, 5);
  uint8_t* top_buffer = g.layer_buffer(top);
  g.fill_rect(top_buffer, 0, 0, 4, 3, 5, 5);
  // Layer pixels 1, 1 and 2, 1 land on the screen at 11, 21 and 12, 21, since the layer sits at
  // 10, 20.
  g.line(top_buffer, 1, 1, 2, 1, 2);
  // Partly off the screen's right and bottom edges.
  const int32_t corner = g.create_layer(kScreenWidth - 2, kScreenHeight - 1, 5, 5, -1);
  // Of these 25 pixels only the first two of the top row are on the screen; the rest must be
  // clipped, not wrapped to another row.
  g.fill_rect(g.layer_buffer(corner), 0, 0, 5, 5, 3, 3);

  int32_t order[] = {t.layer, top, corner};
  ASSERT_EQ(g.flush(order, 3), 0);
  EXPECT_EQ(screen_at(t.g, 10, 20), 1);  // key colour: the layer below shows
  EXPECT_EQ(screen_at(t.g, 11, 21), 2);
  EXPECT_EQ(screen_at(t.g, 12, 21), 2);
  EXPECT_EQ(screen_at(t.g, 13, 21), 1);
  EXPECT_EQ(screen_at(t.g, kScreenWidth - 3, kScreenHeight - 1), 1);
  EXPECT_EQ(screen_at(t.g, kScreenWidth - 2, kScreenHeight - 1), 3);
  EXPECT_EQ(screen_at(t.g, kScreenWidth - 1, kScreenHeight - 1), 3);
  EXPECT_EQ(screen_at(t.g, kScreenWidth - 1, kScreenHeight - 2), 1);

  int32_t reversed[] = {top, t.layer};  // the full layer covers the small one
  ASSERT_EQ(g.flush(reversed, 2), 0);
  EXPECT_EQ(screen_at(t.g, 11, 21), 1);
  EXPECT_EQ(screen_at(t.g, kScreenWidth - 1, kScreenHeight - 1), 1);

  int32_t alone[] = {top};  // what no layer covers is black
  ASSERT_EQ(g.flush(alone, 1), 0);
  EXPECT_EQ(screen_at(t.g, 0, 0), 0);
  EXPECT_EQ(screen_at(t.g, 11, 21), 2);
  EXPECT_EQ(t.g.flush_count(), 3u);
}

// Only an opaque first layer over the whole screen may leave the previous
// screen's pixels to be overwritten; anything less shows black around it.
TEST(HostGraphicsLayers, FlushBlacksWhatTheFirstLayerLeavesUncovered) {
  // Each layer leaves at least one screen pixel unpainted, at the probe. The fill colour 7 is also
  // the key in the last case, so that layer covers the screen yet hides nothing.
  const struct {
    const char* what;
    int32_t x, y, width, height, transparent;
    int probe_x, probe_y;  // a pixel the layer leaves black
  } cases[] = {
      {"one column short on the left", 1, 0, kScreenWidth, kScreenHeight, -1, 0, 0},
      {"one row short at the bottom", 0, 0, kScreenWidth, kScreenHeight - 1, -1, 5,
       kScreenHeight - 1},
      {"wider than the screen, one row short on top", -3, 1, kScreenWidth + 6, kScreenHeight, -1, 7,
       0},
      {"whole screen but keyed", 0, 0, kScreenWidth, kScreenHeight, 7, 9, 9},
  };
  for (const auto& c : cases) {
    GraphicsBench t(kScreenWidth, kScreenHeight);
    t.g.fill_rect(t.buffer, 0, 0, kScreenWidth, kScreenHeight, 4, 4);
    // Puts colour 4 on the whole screen first. If the next flush failed to clear, the probe would
    // read 4 instead of 0.
    ASSERT_EQ(t.g.flush(&t.layer, 1), 0);
    const int32_t layer = t.g.create_layer(c.x, c.y, c.width, c.height, c.transparent);
    t.g.fill_rect(t.g.layer_buffer(layer), 0, 0, c.width, c.height, 7, 7);
    t.g.fill_rect(t.g.layer_buffer(layer), 10, 10, 1, 1, 2, 2);
    ASSERT_EQ(t.g.flush(&layer, 1), 0) << c.what;
    EXPECT_EQ(screen_at(t.g, c.probe_x, c.probe_y), 0) << c.what;
    // The mark moves with the layer: at -3, 1 it appears at 7, 11. It shows that the layer was
    // drawn and the screen not merely blacked.
    EXPECT_EQ(screen_at(t.g, 10 + c.x, 10 + c.y), 2) << c.what;
  }
  GraphicsBench t(kScreenWidth, kScreenHeight);  // opaque and wider: every pixel its own
  // One pixel too large on every side, so the four screen corners checked below lie inside the
  // layer.
  const int32_t wide = t.g.create_layer(-1, -1, kScreenWidth + 2, kScreenHeight + 2, -1);
  t.g.fill_rect(t.g.layer_buffer(wide), 0, 0, kScreenWidth + 2, kScreenHeight + 2, 3, 3);
  ASSERT_EQ(t.g.flush(&wide, 1), 0);
  for (int y : {0, kScreenHeight - 1}) {
    for (int x : {0, kScreenWidth - 1}) EXPECT_EQ(screen_at(t.g, x, y), 3);
  }
}

TEST(HostGraphicsLayers, RefusedFlushLeavesScreenAndCountAlone) {
  GraphicsBench t(kScreenWidth, kScreenHeight);
  t.g.fill_rect(t.buffer, 0, 0, kScreenWidth, kScreenHeight, 4, 4);
  int32_t good[] = {t.layer};
  ASSERT_EQ(t.g.flush(good, 1), 0);
  // Painted but not flushed, so a refused flush that drew anything would turn the screen from 4 to
  // 6.
  t.g.fill_rect(t.buffer, 0, 0, kScreenWidth, kScreenHeight, 6, 6);
  // The unknown handle comes after a valid one, so the list has to be checked in full before the
  // first layer is drawn.
  int32_t with_unknown[] = {t.layer, 7};
  EXPECT_LT(t.g.flush(with_unknown, 2), 0);
  EXPECT_LT(t.g.flush(good, 0), 0);
  EXPECT_LT(t.g.flush(good, -1), 0);
  EXPECT_LT(t.g.flush(nullptr, 1), 0);
  EXPECT_EQ(t.g.flush_count(), 1u);
  EXPECT_EQ(screen_at(t.g, 100, 100), 4);
}

}  // namespace
