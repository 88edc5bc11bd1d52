// SPDX-License-Identifier: Apache-2.0
// The picture-menu control on its own items: hit boxes, focus movement in
// index order, and the frame mode's frame and its erasure.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "controls/main_menu_control.h"
#include "platform/vm.h"
#include "tests/unit/game_harness.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
// Fills the layer before each test, so a pixel that still holds it counts as not drawn on.
constexpr uint16_t kUntouched = 0xF81F;
constexpr uint16_t kFrame = 0x07E0;

int selections = 0;
void count_selection() {
  ++selections;
}

class MenuControl : public ::testing::Test {
 protected:
  // The members are built before this body runs, so game_ already stands when the first vm_ call
  // is made.
  MenuControl() {
    layer_ = vm_graphic_create_layer(0, 0, kWidth, kHeight, -1);
    buffer_ = vm_graphic_get_layer_buffer(layer_);
    vm_graphic_fill_rect(buffer_, 0, 0, kWidth, kHeight, kUntouched, kUntouched);
    // Three 49 x 49 pictures: item 1's box starts where item 0's ends.
    const int positions[3][2] = {{20, 30}, {69, 30}, {20, 150}};
    for (int i = 0; i < 3; ++i) {
      MainMenuItem& item = items_[i];
      item.simple_image = load("back.jpg");
      item.high_image = load("back_s.jpg");
      item.x = item.hit_x = positions[i][0];
      item.y = item.hit_y = positions[i][1];
      item.ext_x = item.ext_y = 49;
      item.enabled = 1;
    }
    state_.count = 3;
  }

  // The platform writes the size into the image while it loads. A failed load is reported with
  // EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
  ImageResourceEx load(const char* name) {
    ImageResourceEx image{};
    image.res = vm_load_resource(name, &image.size);
    EXPECT_NE(image.res, nullptr) << name;
    return image;
  }

  // Reads the buffer as rows of 16-bit pixels: (20, 30) is element 30 * 240 + 20 = 7220. Nothing
  // checks the range, so x and y must lie within the layer.
  uint16_t at(int x, int y) const {
    return reinterpret_cast<const uint16_t*>(buffer_)[y * kWidth + x];
  }

  // Decodes a picture with the platform, for the pixels a draw should put.
  static std::vector<uint16_t> pixels_of(const ImageResourceEx& image, int* width) {
    const int32_t canvas = vm_graphic_load_image(image.res, image.size);
    *width = vm_graphic_get_img_property(canvas, 1)->width;
    const int height = vm_graphic_get_img_property(canvas, 1)->height;
    const auto* p = reinterpret_cast<const uint16_t*>(vm_graphic_get_canvas_buffer(canvas));
    // The pixels are copied out before the canvas is released, so the result does not depend on
    // the canvas's memory.
    std::vector<uint16_t> pixels(p, p + *width * height);
    vm_graphic_release_canvas(canvas);
    return pixels;
  }

  vorbix::test::GameHarness game_;
  int32_t layer_ = -1;
  uint8_t* buffer_ = nullptr;
  MainMenuItem items_[3] = {};
  MainMenuState state_ = {0, 3, -1, {}};
};

TEST_F(MenuControl, HitBoxesIncludeBothEdgesAndTheLowerIndexWinsASharedEdge) {
  struct Case {
    int x, y, want;
  };
  // Both edges count, so a box of extent 49 covers 50 pixels: item 0 takes x 20 to 69 and y 30 to
  // 79, and item 2 ends at y 150 + 49 = 199. A point in no box gives -2.
  const Case cases[] = {
      {20, 30, 0},   {69, 79, 0},   // item 0's corners; x 69 is also item 1's left edge
      {70, 30, 1},   {118, 79, 1},  // item 1 past the shared edge, and its far corner
      {119, 79, -2}, {69, 80, -2},  // one pixel beyond
      {20, 199, 2},  {19, 150, -2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(main_menu_control_hit_test(items_, &state_, c.x, c.y, VM_PEN_EVENT_PRESSED), c.want)
        << "(" << c.x << ", " << c.y << ")";
  }
  // (30, 40) lies in item 0, so -1 here means a refused call, for null items or event 0, and not a
  // miss, which is -2.
  EXPECT_EQ(main_menu_control_hit_test(nullptr, &state_, 30, 40, 1), -1);
  EXPECT_EQ(main_menu_control_hit_test(items_, &state_, 30, 40, 0), -1);
}

TEST_F(MenuControl, KeysMoveTheFocusInIndexOrderOnReleaseOnly) {
  const auto key = [&](int32_t event, int32_t code) {
    return main_menu_control_key_handler(items_, &state_, event, code, layer_, buffer_,
                                         count_selection);
  };
  key(VM_KEY_EVENT_PRESSED, VM_KEY_RIGHT);
  EXPECT_EQ(state_.focus, 0);
  const struct {
    int32_t code;
    int want;
  } steps[] = {{VM_KEY_LEFT, 2}, {VM_KEY_UP, 1}, {VM_KEY_RIGHT, 2}, {VM_KEY_DOWN, 0}};
  // Left and up step back, right and down step forward, and both wrap over the three items: 0 goes
  // to 2, 1, 2 and then past the end to 0.
  for (const auto& step : steps) {
    key(VM_KEY_EVENT_RELEASED, step.code);
    EXPECT_EQ(state_.focus, step.want) << "key " << step.code;
  }
  key(VM_KEY_EVENT_PRESSED, VM_KEY_OK);
  EXPECT_EQ(selections, 0);
  EXPECT_EQ(key(VM_KEY_EVENT_RELEASED, VM_KEY_OK), 0);
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(main_menu_control_key_handler(items_, &state_, VM_KEY_EVENT_RELEASED, VM_KEY_OK, layer_,
                                          buffer_, nullptr),
            -1);
  // This moves the focus from 0 to 1, so if the next call, refused for its null buffer, moved it
  // too, the focus would be 2.
  EXPECT_EQ(key(VM_KEY_EVENT_RELEASED, VM_KEY_RIGHT), 0);
  EXPECT_EQ(main_menu_control_key_handler(items_, &state_, VM_KEY_EVENT_RELEASED, VM_KEY_RIGHT,
                                          layer_, nullptr, count_selection),
            -1);
  EXPECT_EQ(state_.focus, 1) << "a refused call moves nothing";
}

TEST_F(MenuControl, PenPressFocusesAndAReleaseOverAnyItemConfirmsIt) {
  const auto pen = [&](int32_t event, int x, int y) {
    return main_menu_control_pen_handler(items_, &state_, x, y, event, layer_, buffer_,
                                         count_selection);
  };
  EXPECT_EQ(pen(VM_PEN_EVENT_PRESSED, 100, 60), 0);
  EXPECT_EQ(state_.focus, 1);
  EXPECT_EQ(pen(VM_PEN_EVENT_RELEASED, 200, 300), -2);
  EXPECT_EQ(selections, 0);
  EXPECT_EQ(pen(VM_PEN_EVENT_PRESSED, 200, 300), -2);
  EXPECT_EQ(state_.focus, 1);
  // (30, 160) is in item 2, yet the focus stays on 1: the release only has to land on some item
  // for the callback to run.
  EXPECT_EQ(pen(VM_PEN_EVENT_RELEASED, 30, 160), 0);
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(state_.focus, 1) << "the release confirms what the press chose";
}

TEST_F(MenuControl, FrameModeDrawsAThreePixelFrameAndWipesItsMargin) {
  state_.focus_colour = 0x10000 | kFrame;  // only the low 16 bits are the colour
  state_.background = load("background.jpg");
  state_.focus = 2;
  MainMenuItem& item = items_[2];
  main_menu_control_draw_focus(items_, &state_, layer_, buffer_);
  // Along the top-left diagonal: outside, frame x3, then the picture.
  EXPECT_EQ(at(item.x - 2, item.y - 2), kUntouched);
  EXPECT_EQ(at(item.x - 1, item.y - 1), kFrame);
  EXPECT_EQ(at(item.x, item.y), kFrame);
  EXPECT_EQ(at(item.x + 1, item.y + 1), kFrame);
  EXPECT_EQ(at(item.x + 2, item.y + 2), kUntouched);
  EXPECT_EQ(at(item.x + 48, item.y + 48), kFrame);
  EXPECT_EQ(at(item.x + 49, item.y + 49), kFrame);
  EXPECT_EQ(at(item.x + 50, item.y + 50), kUntouched);

  main_menu_control_clear_focus(items_, &state_, layer_, buffer_);
  int bg_width = 0;
  int pic_width = 0;
  const auto background = pixels_of(state_.background, &bg_width);
  const auto picture = pixels_of(item.simple_image, &pic_width);
  int wrong = 0;
  // Scans offsets -3 to 51, 55 pixels each way, one pixel beyond the wiped square of -2 to 50, so
  // a wipe that reaches too far is counted too.
  for (int y = item.y - 3; y <= item.y + 51; ++y) {
    for (int x = item.x - 3; x <= item.x + 51; ++x) {
      const int dx = x - item.x;
      const int dy = y - item.y;
      uint16_t want = kUntouched;
      if (dx >= 0 && dx < 49 && dy >= 0 && dy < 49) {
        want = picture[static_cast<size_t>(dy * pic_width + dx)];
      } else if (dx >= -2 && dx < 51 && dy >= -2 && dy < 51) {
        // The background is indexed by layer coordinates, as it lies with its corner at (0, 0),
        // while the picture above is indexed from the item's corner.
        want = background[static_cast<size_t>(y * bg_width + x)];
      }
      if (at(x, y) != want) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << "the 2-pixel margin comes from the background, the rest stays";
}

}  // namespace
