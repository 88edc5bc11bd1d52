// SPDX-License-Identifier: Apache-2.0
// The vm_graphic_* calls on the current Platform: they reach its graphics,
// show in its statistics, and trace one line each, naming buffers by what
// they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/platform/platform.h"
#include "platform/vm.h"
#include "tests/unit/host_graphics_fixtures.h"
#include "tests/unit/host_test_support.h"

namespace {

using vorbix::host::Platform;

// Draws a frame through the C calls alone and checks it three ways: the pixels on the platform's
// screen, the counts in its statistics and the text of the trace. The calls take no platform
// argument, so the local one must exist before the first of them.
TEST(HostGraphicsShims, CallsReachThePlatformAndTraceOneLineEach) {
  // Declared before the platform because the trace callback holds a reference to it: locals are
  // destroyed in reverse order, so the vector outlives the object that writes to it.
  std::vector<std::string> trace;
  vorbix::host::Config config;
  config.trace = [&trace](std::string_view line) { trace.emplace_back(line); };
  Platform platform(config);

  EXPECT_EQ(vm_graphic_get_screen_width(), 240);
  EXPECT_EQ(vm_graphic_get_screen_height(), 320);
  int32_t layer = vm_graphic_create_layer(0, 0, 240, 320, -1);
  uint8_t* buffer = vm_graphic_get_layer_buffer(layer);
  vm_graphic_fill_rect(buffer, 0, 0, 240, 320, 0x1234, 0x1234);
  // A 2 by 2 picture filled with palette index 1, which is white, so its pixels differ from the
  // 0x1234 fill below them.
  const auto gif = vorbix::test::encode_gif(2, 2, {{0, 0, 0}, {255, 255, 255}},
                                            {vorbix::test::solid_image(0, 0, 2, 2, 1)});
  const int32_t canvas =
      vm_graphic_load_image(const_cast<uint8_t*>(gif.data()), static_cast<int32_t>(gif.size()));
  ASSERT_GE(canvas, 0);
  // Read while the canvas is still held; after the release below the same count must be back to 0.
  EXPECT_EQ(platform.stats().canvases, 1);
  EXPECT_EQ(vm_graphic_blt(buffer, 5, 6, vm_graphic_get_canvas_buffer(canvas), 0, 0, 2, 2, 1), 0);
  EXPECT_EQ(vm_graphic_release_canvas(canvas), 0);
  EXPECT_EQ(vm_graphic_flush_layer(&layer, 1), 0);

  EXPECT_EQ(platform.screen()[0], 0x1234);
  // Row 6, column 5 of a screen 240 wide is index 1445, the top left pixel of the blit. White is
  // 0xFFFF in 16-bit colour, while index 0 lies outside the blit and keeps the fill.
  EXPECT_EQ(platform.screen()[6 * 240 + 5], 0xFFFF);
  EXPECT_EQ(platform.flush_count(), 1u);
  EXPECT_EQ(platform.stats().layers, 1);
  EXPECT_EQ(platform.stats().canvases, 0);
  const std::vector<std::string> expected = {
      "vm_graphic_get_screen_width() -> 240",
      "vm_graphic_get_screen_height() -> 320",
      "vm_graphic_create_layer(0, 0, 240, 320, -1) -> 0",
      "vm_graphic_get_layer_buffer(0) -> layer 0",
      "vm_graphic_fill_rect(layer 0, 0, 0, 240, 320, 0x1234, 0x1234)",
      "vm_graphic_load_image(bytes, " + std::to_string(gif.size()) +
          ") -> 0 #1",  // the pixels are heap charge #1
      "vm_graphic_get_canvas_buffer(0) -> canvas 0 frame 1",
      "vm_graphic_blt(layer 0, 5, 6, canvas 0 frame 1, 0, 0, 2, 2, 1) -> 0",
      "vm_graphic_release_canvas(0) -> 0",
      "vm_graphic_flush_layer([0], 1) -> 0",
  };
  // Keeps just the graphics calls, so lines traced for anything else do not upset the comparison.
  std::vector<std::string> graphic_lines;
  for (const auto& line : trace) {
    if (line.starts_with("vm_graphic")) graphic_lines.push_back(line);
  }
  EXPECT_EQ(graphic_lines, expected);
}

TEST(HostGraphicsShims, RefusalsAreTracedWithTheirResults) {
  std::vector<std::string> trace;
  vorbix::host::Config config;
  config.trace = [&trace](std::string_view line) { trace.emplace_back(line); };
  Platform platform(config);
  uint8_t junk[4] = {1, 2, 3, 4};
  // Four bytes that are no picture: the load returns a negative handle, and the trace shows it as
  // -1.
  EXPECT_LT(vm_graphic_load_image(junk, 4), 0);
  EXPECT_EQ(vm_graphic_get_img_property(3, 1), nullptr);
  // An address that belongs to no layer or canvas is traced as "unknown", a null one as "null";
  // the call returns an error instead of drawing.
  EXPECT_LT(vm_graphic_blt(junk, 0, 0, nullptr, 0, 0, 1, 1, 1), 0);
  // The trace is compared whole here, without a filter, so a refused call must add exactly one
  // line.
  EXPECT_EQ(trace, (std::vector<std::string>{
                       "vm_graphic_load_image(bytes, 4) -> -1",
                       "vm_graphic_get_img_property(3, 1) -> null",
                       "vm_graphic_blt(unknown, 0, 0, null, 0, 0, 1, 1, 1) -> -1",
                   }));
}

}  // namespace
