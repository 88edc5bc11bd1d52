// SPDX-License-Identifier: Apache-2.0
// The text panel: modes, content height and thumb, scrolling by keys and by
// dragging, mode 1's items and arrows, backgrounds, separators, busy flags.
//
// Most panels here sit at (20, 40), 200 x 100: the text area is x 30, y 45,
// 180 x 95, so lines may start above y 120 (20 above the bottom, 140).
#include <cstdlib>

#include "tests/unit/textcontrol_fixture.h"

namespace {

const uint16_t kPaper = 0x1234;  // the layer outside the panel
const uint16_t kWhite = 0xFFFF;  // the panel's background
const uint16_t kSeparator = 0x001F;
const uint16_t kThumb = 0xF800;

class PanelTest : public TextControlTest {
 protected:
  void SetUp() override {
    start_with_fonts();
    fill(kPaper);
    params_.x = 20;
    params_.y = 40;
    params_.width = 200;
    params_.height = 100;
    params_.background_color = kWhite;
    params_.separator_color = kSeparator;
    params_.thumb_color = kThumb;
  }

  void items(std::vector<std::string> texts) {
    texts_ = std::move(texts);
    items_.assign(texts_.size(), TextItem{});
    for (std::size_t i = 0; i < texts_.size(); ++i) items_[i].text = texts_[i].c_str();
    params_.text_total_number = static_cast<int32_t>(items_.size());
  }

  int build() {
    mre_textcontrol_param_init(&params_, &state_, items_.data());
    return mre_textcontrol_build_screen(items_.data(), &params_, &state_, layer_, buffer_);
  }

  void key(int32_t event, int32_t code) {
    mre_textcontrol_key_handler(items_.data(), &params_, &state_, layer_, buffer_, event, code);
  }
  void release_key(int32_t code) { key(VM_KEY_EVENT_RELEASED, code); }

  void pen(int32_t event, int32_t x, int32_t y) {
    mre_textcontrol_pen_handler(items_.data(), &params_, &state_, layer_, buffer_, event, x, y);
  }
  void tap(int32_t x, int32_t y) {
    pen(VM_PEN_EVENT_PRESSED, x, y);
    pen(VM_PEN_EVENT_RELEASED, x, y);
  }

  // Mode 1 with its arrows below the panel; the first item shown is `first`.
  void single(std::vector<std::string> texts, int32_t first) {
    items(std::move(texts));
    params_.mode = TEXT_MODE_SINGLE;
    attach("arrow.jpg", params_.prev_arrow_img);
    attach("arrow_1.jpg", params_.next_arrow_img);
    params_.prev_arrow_x = 0;
    params_.prev_arrow_y = 200;
    params_.next_arrow_x = 211;
    params_.next_arrow_y = 200;
    // The build draws its item from the one generator: find a seed that gives `first`.
    for (unsigned seed = 1;; ++seed) {
      srand(seed);
      if (rand() % params_.text_total_number + 1 == first) {
        srand(seed);
        break;
      }
    }
  }

  static void attach(const char* name, ImageResourceEx& record) {
    record.res = vm_load_resource(name, &record.size);
    ASSERT_NE(record.res, nullptr) << name;
  }

  std::vector<std::string> texts_;
  std::vector<TextItem> items_;
  TextPanelParams params_{};
  TextPanelState state_{};
};

TEST_F(PanelTest, ListModeMeasuresItsItemsAndKeysScrollWithinThem) {
  items({"a\nb\nc", "d\ne", "f\ng\nh\ni"});
  ASSERT_EQ(build(), 0);
  EXPECT_TRUE(logged("mre_textcontrol_build_screen : end"));
  EXPECT_EQ(state_.content_height, 80 + 60 + 100);
  EXPECT_FLOAT_EQ(state_.thumb_ratio, 95.0f / 240.0f);
  EXPECT_EQ(state_.thumb_height, 37);
  EXPECT_EQ(state_.thumb_width, 5);
  EXPECT_EQ(state_.thumb_x, 212);
  EXPECT_EQ(state_.thumb_y, 45);

  const uint64_t flushes = platform_->flush_count();
  for (int i = 1; i <= 7; ++i) release_key(VM_KEY_DOWN);
  EXPECT_EQ(state_.scroll_y, 140);
  release_key(VM_KEY_DOWN);  // the end is not a whole line further
  EXPECT_EQ(state_.scroll_y, 145);
  release_key(VM_KEY_DOWN);
  EXPECT_EQ(state_.scroll_y, 145);

  // Holding Down shows the thumb at the offset; letting go paints over it.
  key(VM_KEY_EVENT_PRESSED, VM_KEY_DOWN);
  EXPECT_EQ(state_.thumb_y, 102);
  EXPECT_EQ(pixel(214, 120), kThumb);
  release_key(VM_KEY_DOWN);
  EXPECT_EQ(pixel(214, 120), kWhite);

  for (int i = 0; i < 9; ++i) release_key(VM_KEY_UP);
  EXPECT_EQ(state_.scroll_y, 0);
  EXPECT_EQ(platform_->flush_count(), flushes + 20);

  key(7, VM_KEY_DOWN);  // neither pressed nor released: only the flush
  EXPECT_EQ(state_.scroll_y, 0);
  EXPECT_EQ(platform_->flush_count(), flushes + 21);
}

TEST_F(PanelTest, ContentThatFitsDoesNotScroll) {
  items({"a"});
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(state_.content_height, 40);
  EXPECT_FLOAT_EQ(state_.thumb_ratio, 1.0f);
  EXPECT_EQ(state_.thumb_height, 95);
  EXPECT_EQ(state_.thumb_y, 45);
  release_key(VM_KEY_DOWN);
  EXPECT_EQ(state_.scroll_y, 0);
  release_key(VM_KEY_UP);
  EXPECT_EQ(state_.scroll_y, 0);
  pen(VM_PEN_EVENT_MOVED, 100, 100);
  pen(VM_PEN_EVENT_MOVED, 100, 50);
  EXPECT_EQ(state_.scroll_y, 0);
}

TEST_F(PanelTest, DraggingMovesTheContentByTheDistanceMoved) {
  items({"a\nb\nc", "d\ne", "f\ng\nh\ni"});
  ASSERT_EQ(build(), 0);

  pen(VM_PEN_EVENT_PRESSED, 100, 100);
  EXPECT_EQ(pixel(214, 50), kThumb);
  pen(VM_PEN_EVENT_MOVED, 100, 100);  // the first move only sets the anchor
  EXPECT_EQ(state_.scroll_y, 0);
  EXPECT_EQ(text_pen_anchor_y, 100);
  pen(VM_PEN_EVENT_MOVED, 100, 70);
  EXPECT_EQ(state_.scroll_y, 30);
  pen(VM_PEN_EVENT_MOVED, 100, 140);
  EXPECT_EQ(state_.scroll_y, 0);
  pen(VM_PEN_EVENT_MOVED, 100, 40);
  EXPECT_EQ(state_.scroll_y, 100);

  pen(VM_PEN_EVENT_RELEASED, 100, 40);
  EXPECT_EQ(text_pen_anchor_y, 0);
  pen(VM_PEN_EVENT_MOVED, 220, 140);  // the right edge counts as inside
  EXPECT_EQ(state_.scroll_y, 100);
  pen(VM_PEN_EVENT_MOVED, 220, 40);
  EXPECT_EQ(state_.scroll_y, 145);

  // A release outside the panel keeps the anchor: the next move scrolls at once.
  pen(VM_PEN_EVENT_RELEASED, 5, 5);
  EXPECT_EQ(text_pen_anchor_y, 40);
  pen(VM_PEN_EVENT_MOVED, 100, 60);
  EXPECT_EQ(state_.scroll_y, 125);
  pen(VM_PEN_EVENT_MOVED, 100, 141);  // outside: nothing moves
  EXPECT_EQ(state_.scroll_y, 125);
}

TEST_F(PanelTest, ScrollingPastAnItemsLastLineSkipsTheSeparatorSlot) {
  const char* second = "next\nmore\nand\nmore\nstill";
  items({"one\ntwo\nend", second});
  ASSERT_EQ(build(), 0);
  release_key(VM_KEY_DOWN);
  release_key(VM_KEY_DOWN);
  const std::vector<uint16_t> last_line = rows(45, 16);
  release_key(VM_KEY_DOWN);
  const std::vector<uint16_t> next_top = rows(45, 16);
  EXPECT_NE(next_top, last_line);

  // The same as a panel of the second item alone, unscrolled.
  items({second});
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(rows(45, 16), next_top);
}

TEST_F(PanelTest, LinesAreDrawnOnlyMoreThanALineAboveTheBottom) {
  items({"A\nA"});
  params_.height = 25;  // a text area 20 high
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(count_not(kWhite, 20, 40, 200, 25), 0);
  EXPECT_EQ(count_not(kPaper, 0, 65, 240, 255), 0);

  // A text area of 40: the second line's slot would fit exactly, yet stays empty.
  fill(kPaper);
  params_.height = 45;
  ASSERT_EQ(build(), 0);
  EXPECT_GT(count_not(kWhite, 30, 45, 12, 16), 0);
  EXPECT_EQ(count_not(kWhite, 20, 61, 200, 24), 0);
}

TEST_F(PanelTest, SeparatorFollowsEveryItemButTheLast) {
  items({"A", "A"});
  params_.height = 200;
  ASSERT_EQ(build(), 0);
  // Item 0's line at 45, its separator slot at 65, item 1's line at 85.
  EXPECT_EQ(count_not(kSeparator, 20, 75, 200, 1), 0);
  EXPECT_EQ(pixel(19, 75), kPaper);
  EXPECT_EQ(pixel(220, 75), kPaper);
  EXPECT_EQ(count_not(kWhite, 20, 76, 200, 9), 0);  // item 1's background covers the second row
  EXPECT_GT(count_not(kWhite, 30, 85, 12, 16), 0);
  EXPECT_EQ(count_not(kWhite, 20, 101, 200, 139), 0);
}

TEST_F(PanelTest, PagesModeCutsEveryItemToThePageHeight) {
  items({"A\nA\nA", "A\nA\nA", "A"});
  params_.mode = TEXT_MODE_PAGES;
  params_.height = 200;
  params_.page_height = 19;
  const uint64_t flushes = platform_->flush_count();
  EXPECT_EQ(build(), -1);
  EXPECT_FALSE(logged("mre_textcontrol_build_screen: retval"));
  EXPECT_EQ(count_not(kPaper, 0, 0, 240, 320), 0);
  EXPECT_EQ(platform_->flush_count(), flushes);

  params_.page_height = 40;
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(state_.lines_per_item, 2);
  EXPECT_EQ(state_.content_height, 3 * 60);
  // Item 0 shows lines at 45 and 65 only; its separator slot follows at 85.
  EXPECT_GT(count_not(kWhite, 30, 65, 12, 16), 0);
  EXPECT_EQ(count_not(kWhite, 20, 85, 200, 10), 0);
  EXPECT_EQ(count_not(kSeparator, 20, 95, 200, 1), 0);
  EXPECT_GT(count_not(kWhite, 30, 105, 12, 16), 0);

  // A later build in another mode does not keep the page height.
  params_.mode = TEXT_MODE_LIST;
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(state_.content_height, 80 + 80 + 40);
}

TEST_F(PanelTest, SingleModeStepsThroughItemsByKeysAndArrows) {
  single({"a", "b\nc\nd\ne\nf\ng", "h"}, 1);
  ASSERT_EQ(build(), 0);
  ASSERT_EQ(state_.current_item, 1);
  EXPECT_EQ(state_.content_height, 40);
  ASSERT_NE(state_.next_arrow_rect, nullptr);
  ASSERT_NE(state_.prev_arrow_rect, nullptr);
  const TextPanelRect& next = *state_.next_arrow_rect;
  const TextPanelRect& prev = *state_.prev_arrow_rect;
  EXPECT_EQ(next.x, 211);
  EXPECT_EQ(next.y, 200);
  EXPECT_EQ(next.width, 28);
  EXPECT_EQ(next.height, 39);
  EXPECT_EQ(prev.width, 0);  // the first item shows only the next arrow
  EXPECT_NE(pixel(225, 220), kPaper);
  EXPECT_EQ(pixel(14, 220), kPaper);

  release_key(VM_KEY_LEFT);
  EXPECT_EQ(state_.current_item, 1);
  release_key(VM_KEY_RIGHT);
  EXPECT_EQ(state_.current_item, 2);
  EXPECT_EQ(state_.content_height, 140);
  EXPECT_EQ(prev.width, 28);
  EXPECT_EQ(prev.height, 39);
  EXPECT_NE(pixel(14, 220), kPaper);

  release_key(VM_KEY_DOWN);
  EXPECT_EQ(state_.scroll_y, 20);
  release_key(VM_KEY_RIGHT);  // a new item starts from its top
  EXPECT_EQ(state_.current_item, 3);
  EXPECT_EQ(state_.scroll_y, 0);
  release_key(VM_KEY_RIGHT);
  EXPECT_EQ(state_.current_item, 3);

  tap(5, 210);
  EXPECT_EQ(state_.current_item, 2);
  tap(211 + 28, 200 + 39);  // edges included
  EXPECT_EQ(state_.current_item, 3);
  tap(211, 199);
  EXPECT_EQ(state_.current_item, 3);
}

TEST_F(PanelTest, SingleModeWithOneItemHasNoArrows) {
  single({"a\nb"}, 1);
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(state_.current_item, 1);
  release_key(VM_KEY_RIGHT);
  release_key(VM_KEY_LEFT);
  tap(225, 220);
  tap(14, 220);
  EXPECT_EQ(state_.current_item, 1);
  EXPECT_EQ(state_.next_arrow_rect->width, 0);
  EXPECT_EQ(state_.prev_arrow_rect->width, 0);
  EXPECT_EQ(count_not(kPaper, 0, 141, 240, 179), 0);
  EXPECT_EQ(count_not(kSeparator, 20, 40, 200, 100), 200 * 100);
}

TEST_F(PanelTest, BusyFlagsTurnAwayEventsOfTheirKind) {
  single({"a", "b\nc\nd\ne\nf\ng", "h"}, 2);
  ASSERT_EQ(build(), 0);
  const uint64_t flushes = platform_->flush_count();

  text_key_busy = 1;
  release_key(VM_KEY_DOWN);
  EXPECT_EQ(state_.scroll_y, 0);
  EXPECT_EQ(platform_->flush_count(), flushes);  // dropped without a flush
  text_key_busy = 0;

  text_pen_busy = 1;
  pen(VM_PEN_EVENT_MOVED, 100, 100);
  EXPECT_EQ(text_pen_anchor_y, 0);
  pen(VM_PEN_EVENT_PRESSED, 225, 220);  // the arrows still work
  EXPECT_EQ(state_.current_item, 3);
  EXPECT_EQ(platform_->flush_count(), flushes + 2);
  text_pen_busy = 0;
}

TEST_F(PanelTest, BuildRefusesBadArgumentsAndMissingArrowRects) {
  items({"a"});
  params_.text_total_number = 0;
  EXPECT_EQ(mre_textcontrol_build_screen(items_.data(), &params_, &state_, layer_, buffer_), -1);
  EXPECT_TRUE(logged("mre_textcontrol_build_screen: retval -1"));

  for (int failing : {1, 2}) {
    single({"a", "b"}, 1);
    mre_textcontrol_param_init(&params_, &state_, items_.data());
    const std::size_t heap = platform_->stats().heap_in_use;
    platform_->fail_allocation(failing);
    EXPECT_EQ(mre_textcontrol_build_screen(items_.data(), &params_, &state_, layer_, buffer_), -4);
    EXPECT_EQ(platform_->stats().heap_in_use, heap) << failing;
    EXPECT_EQ(count_not(kPaper, 0, 0, 240, 320), 0) << failing;
  }
}

TEST_F(PanelTest, BackgroundRulesTakeTheFirstThatApplies) {
  items({"a"});
  TextItem& item = items_[0];
  const int x = 20, y = 40, w = 100, h = 60;
  auto draw = [&] {
    fill(kPaper);
    return mre_textcontrol_draw_text_background(&item, x, y, w, h, buffer_, &params_);
  };

  item.background_color = 0xF800;
  params_.background_color = 0x07E0;
  EXPECT_EQ(draw(), 0);
  EXPECT_EQ(count_not(0x07E0, x, y, w, h), 0);
  params_.background_color = 0;
  draw();
  EXPECT_EQ(count_not(0xF800, x, y, w, h), 0);
  EXPECT_EQ(pixel(x + w, y), kPaper);
  EXPECT_TRUE(logged("mre_textcontrol_draw_text_background: success"));

  // A tile repeats from the rectangle's corner.
  item.background_color = 0;
  item.tile_img.res = vm_load_resource("back.jpg", &item.tile_img.size);
  const int32_t canvas = vm_graphic_load_image(item.tile_img.res, item.tile_img.size);
  ASSERT_GE(canvas, 0);
  item.tile_img.property = *vm_graphic_get_img_property(canvas, 1);
  item.tile_pixels = vm_graphic_get_canvas_buffer(canvas);
  const auto* tile = reinterpret_cast<const uint16_t*>(item.tile_pixels);
  draw();
  EXPECT_EQ(pixel(x + 3, y + 5), tile[5 * 49 + 3]);
  EXPECT_EQ(pixel(x + 49 + 3, y + 49 + 5), tile[5 * 49 + 3]);

  // A panel picture wins over everything and repaints what lies under the rectangle.
  params_.background_color = 0x07E0;
  attach("background.jpg", params_.background_img);
  draw();
  const int32_t full =
      vm_graphic_load_image(params_.background_img.res, params_.background_img.size);
  const auto* picture = reinterpret_cast<const uint16_t*>(vm_graphic_get_canvas_buffer(full));
  EXPECT_EQ(pixel(x + 7, y + 9), picture[(y + 9) * 240 + x + 7]);
  EXPECT_EQ(params_.background_img.property.width, 240);

  // A tile without a size is no tile; with nothing left, nothing is drawn.
  params_.background_img.res = nullptr;
  params_.background_color = 0;
  item.tile_img.property.width = 0;
  EXPECT_EQ(draw(), 0);
  EXPECT_TRUE(logged("mre_textcontrol_draw_text_background: failed"));
  EXPECT_EQ(count_not(kPaper, 0, 0, 240, 320), 0);
}

TEST_F(PanelTest, InlineImageStandsBesideItsLines) {
  items({"A\nA\nA\nA\nA"});
  params_.height = 200;
  TextItem& item = items_[0];
  item.image_img.res = vm_load_resource("back.jpg", &item.image_img.size);
  const int32_t canvas = vm_graphic_load_image(item.image_img.res, item.image_img.size);
  item.image_img.property = *vm_graphic_get_img_property(canvas, 1);
  item.image_pixels = vm_graphic_get_canvas_buffer(canvas);
  item.image_line = 1;
  const auto* image = reinterpret_cast<const uint16_t*>(item.image_pixels);

  // Left: the image at the line's start, that line and the next two moved right of it.
  item.image_align = 1;
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(pixel(30 + 10, 65 + 10), image[10 * 49 + 10]);
  EXPECT_EQ(count_not(kWhite, 30, 45, 12, 16), count_not(kWhite, 30 + 54, 65, 12, 16));
  EXPECT_EQ(count_not(kWhite, 30, 45, 12, 16), count_not(kWhite, 30 + 54, 105, 12, 16));
  EXPECT_EQ(count_not(kWhite, 30, 45, 12, 16), count_not(kWhite, 30, 125, 12, 16));

  // Right: the image at the text area's right edge, the text stays at the left.
  item.image_align = 0;
  fill(kPaper);
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(pixel(210 - 49 + 10, 65 + 10), image[10 * 49 + 10]);
  EXPECT_EQ(count_not(kWhite, 30, 45, 12, 16), count_not(kWhite, 30, 65, 12, 16));
}

TEST_F(PanelTest, EveryDrawnLineGoesToTheStringDrawingNullEntriesIncluded) {
  items({"one\n\ntwo"});  // three lines: "one", "two" and a null entry
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(count_logged("mre_textcontrol_draw_string_on_screen : Null string"), 1);
}

TEST_F(PanelTest, LinesBesideAnImageWiderThanTheTextAreaStayEmpty) {
  items({"A A"});
  TextItem& item = items_[0];
  item.image_img.size = 1;  // an image 200 wide (the area is 180) that shows no pixels
  item.image_img.property.width = 200;
  item.image_img.property.height = 20;
  item.image_align = 1;
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(count_not(kWhite, 20, 40, 200, 45), 0) << "text beside the image's two rows";
  EXPECT_GT(count_not(kWhite, 30, 85, 12, 16), 0) << "the text after them at the left";
}

TEST_F(PanelTest, ArrowThatWasNeverDrawnTakesNoTouch) {
  // Mode 1 without arrow pictures: both rectangles stay 0 x 0 at (0, 0).
  single({"a", "b", "c"}, 2);
  params_.prev_arrow_img = ImageResourceEx{};
  params_.next_arrow_img = ImageResourceEx{};
  params_.next_arrow_x = 100;
  params_.next_arrow_y = 250;
  ASSERT_EQ(build(), 0);
  ASSERT_EQ(state_.prev_arrow_rect->width, 0);
  tap(0, 0);
  tap(100, 250);
  EXPECT_EQ(state_.current_item, 2);
}

TEST_F(PanelTest, ThumbOfLongContentKeepsOnePixelInsideTheTrack) {
  std::string text;
  for (int i = 0; i < 600; ++i) text += "a\n";
  items({text});
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(state_.thumb_height, 1);
  key(VM_KEY_EVENT_PRESSED, VM_KEY_DOWN);
  EXPECT_EQ(pixel(state_.thumb_x, 45), kThumb);
  state_.scroll_y = state_.content_height - state_.text_height;  // the very end
  mre_textcontrol_draw_scroll_thumb(&state_, buffer_);
  EXPECT_LE(state_.thumb_y + state_.thumb_height, state_.text_y + state_.text_height);
  EXPECT_EQ(pixel(state_.thumb_x, state_.thumb_y), kThumb);
}

// Backgrounds, text and separators stay inside the panel's rectangle: a
// picture, a tile, and a tiled second item drawn down to the panel's bottom.
TEST_F(PanelTest, NothingIsPaintedOutsideThePanel) {
  enum Background { kPicture, kTile, kSecondItemTiled };
  for (Background background : {kPicture, kTile, kSecondItemTiled}) {
    SCOPED_TRACE(background);
    fill(kPaper);
    items({"A A A A A A A A A A A A A A A A A A A A A A A A", "A\nA\nA\nA\nA\nA"});
    params_.background_color = 0;
    params_.background_img = ImageResourceEx{};
    if (background == kPicture) attach("background.jpg", params_.background_img);
    if (background != kPicture) {
      TextItem& tiled = items_[background == kTile ? 0 : 1];
      items_[0].background_color = background == kTile ? 0 : kWhite;
      tiled.tile_img.res = vm_load_resource("back.jpg", &tiled.tile_img.size);
      const int32_t canvas = vm_graphic_load_image(tiled.tile_img.res, tiled.tile_img.size);
      ASSERT_GE(canvas, 0);
      tiled.tile_img.property = *vm_graphic_get_img_property(canvas, 1);
      tiled.tile_pixels = vm_graphic_get_canvas_buffer(canvas);
    }
    ASSERT_EQ(build(), 0);
    const int inside = count_not(kPaper, 20, 40, 200, 100);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(count_not(kPaper, 0, 0, 240, 320), inside);
  }
}

}  // namespace
