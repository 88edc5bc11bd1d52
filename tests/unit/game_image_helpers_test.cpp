// SPDX-License-Identifier: Apache-2.0
// The two picture helpers against the host's own decoder: which pixels land
// where, the frame-size defaults, and what an undecodable record does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "controls/floating_images_control.h"
#include "platform/vm.h"
#include "tests/unit/game_harness.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
// The fill that marks a layer pixel as not drawn. The checks cannot tell a drawn pixel of this
// same value from an untouched one.
constexpr uint16_t kUntouched = 0xF81F;

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;
  // Pixels are stored row by row without padding, and the index is not checked, so callers must
  // stay inside the picture.
  uint16_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// x and y are the place on the layer, src_x and src_y the offset within the picture. Width and
// height are passed on as they are, zero included.
struct Rect {
  int x, y, src_x, src_y, width, height;
};

// Draws with one of the helpers; both take the same arguments.
using Draw = std::function<int32_t(uint8_t*, const Rect&, ImageResourceEx*)>;

int32_t draw_blt(uint8_t* dst, const Rect& r, ImageResourceEx* image) {
  // This helper takes a record of just bytes and size, so the property of the caller's image
  // cannot change here, while the other helper is given the whole record.
  const ImageResource plain{image->res, image->size};
  return mre_blt_image(dst, r.x, r.y, &plain, r.src_x, r.src_y, r.width, r.height);
}

int32_t draw_textcontrol(uint8_t* dst, const Rect& r, ImageResourceEx* image) {
  return mre_textcontrol_built_image(dst, r.x, r.y, image, r.src_x, r.src_y, r.width, r.height);
}

class ImageHelpers : public ::testing::Test {
 protected:
  ImageHelpers() {
    layer_ = vm_graphic_create_layer(0, 0, kWidth, kHeight, -1);
    buffer_ = vm_graphic_get_layer_buffer(layer_);
    // The whole layer gets the marker value, so a later check can find stray pixels anywhere on
    // it.
    vm_graphic_fill_rect(buffer_, 0, 0, kWidth, kHeight, kUntouched, kUntouched);
  }

  ImageResourceEx load(const char* name) {
    ImageResourceEx image{};
    image.res = vm_load_resource(name, &image.size);
    // A failed load is reported but does not stop the test; the record is returned with its null
    // pointer.
    EXPECT_NE(image.res, nullptr) << name;
    return image;
  }

  // The platform's own decode of frame 1: what a correct copy reproduces.
  static Decoded decode(const ImageResourceEx& image) {
    Decoded decoded;
    const int32_t canvas = vm_graphic_load_image(image.res, image.size);
    EXPECT_GE(canvas, 0);
    const vm_graphic_imgprop* property = vm_graphic_get_img_property(canvas, 1);
    decoded.width = property->width;
    decoded.height = property->height;
    const auto* pixels = reinterpret_cast<const uint16_t*>(vm_graphic_get_canvas_buffer(canvas));
    // The pixels are copied out before the canvas is released. The release matters too: the tests
    // expect a canvas count of zero after a draw, and one left over from here would be counted.
    decoded.pixels.assign(pixels, pixels + decoded.width * decoded.height);
    vm_graphic_release_canvas(canvas);
    return decoded;
  }

  uint16_t layer_at(int x, int y) const {
    return reinterpret_cast<const uint16_t*>(buffer_)[y * kWidth + x];
  }

  // Every pixel inside `r` (of size w x h) comes from the picture at the
  // source offset; every pixel outside it is untouched.
  void expect_copied(const Decoded& picture, const Rect& r, int w, int h) const {
    // All wrong pixels are counted but only the first three are described, which keeps a wholly
    // misplaced picture from flooding the output.
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool inside = x >= r.x && x < r.x + w && y >= r.y && y < r.y + h;
        // For the rectangle {100, 200, 30, 50, 20, 10}, layer pixel (105, 203) must equal picture
        // pixel (35, 53). The size comes from w and h, because the rectangle's own may be zero.
        const uint16_t want =
            inside ? picture.at(r.src_x + x - r.x, r.src_y + y - r.y) : kUntouched;
        if (layer_at(x, y) != want && ++wrong <= 3) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is 0x" << std::hex << layer_at(x, y)
                        << ", want 0x" << want;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  void expect_untouched() const {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (layer_at(x, y) != kUntouched) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") was drawn";
          return;
        }
      }
    }
  }

  vorbix::test::GameHarness game_;
  int32_t layer_ = -1;
  uint8_t* buffer_ = nullptr;
};

// Tests loop over both helpers, so the two are held to the same pixels for the same arguments.
const Draw kHelpers[] = {draw_blt, draw_textcontrol};

TEST_F(ImageHelpers, ZeroWidthOrHeightStandsForTheFramesOwn) {
  // 155 x 82: width and height differ, so a swapped default would show.
  ImageResourceEx tile = load("play_with_colors.jpg");
  const Decoded picture = decode(tile);
  struct Case {
    int width, height, want_width, want_height;
  };
  // Each dimension defaults on its own: {60, 0} must give 60 columns at the picture's full height.
  // Drawn at (10, 20), the full 155 x 82 frame ends at column 165 and row 102, well within the
  // layer, so clipping plays no part.
  const Case cases[] = {
      {0, 0, picture.width, picture.height},
      {0, 40, picture.width, 40},
      {60, 0, 60, picture.height},
      {60, 40, 60, 40},
  };
  for (const Draw& draw : kHelpers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
      // Without a fresh fill, the larger area drawn by an earlier case would look like stray
      // pixels around a smaller one.
      vm_graphic_fill_rect(buffer_, 0, 0, kWidth, kHeight, kUntouched, kUntouched);
      const Rect r{10, 20, 0, 0, c.width, c.height};
      draw(buffer_, r, &tile);
      expect_copied(picture, r, c.want_width, c.want_height);
      EXPECT_EQ(game_.platform().stats().canvases, 0) << "a decode outlived the draw";
    }
  }
}

TEST_F(ImageHelpers, SourceRectangleSelectsThePartOfThePicture) {
  ImageResourceEx background = load("background.jpg");
  const Decoded picture = decode(background);
  // In the first case source and destination are equal, so mixing them up would go unnoticed; the
  // second uses different values for each.
  const Rect cases[] = {
      {0, 120, 0, 120, 240, 40},   // the background strip put back in place
      {100, 200, 30, 50, 20, 10},  // a part of it moved elsewhere
  };
  for (const Draw& draw : kHelpers) {
    for (const Rect& r : cases) {
      SCOPED_TRACE(testing::Message() << "source (" << r.src_x << ", " << r.src_y << ")");
      vm_graphic_fill_rect(buffer_, 0, 0, kWidth, kHeight, kUntouched, kUntouched);
      draw(buffer_, r, &background);
      expect_copied(picture, r, r.width, r.height);
    }
  }
}

TEST_F(ImageHelpers, UndecodableRecordDrawsNothingAndKeepsItsProperty) {
  uint8_t not_a_picture[] = "this is not a picture at all";
  ImageResourceEx loaded = load("back.jpg");
  const ImageResourceEx records[] = {
      {not_a_picture, sizeof not_a_picture, {}},
      {nullptr, 0, {}},
      {loaded.res, 0, {}},  // real bytes, but a zero size
  };
  // The loop takes a copy, so the property set below and any write by a helper stay out of the
  // array.
  for (ImageResourceEx record : records) {
    SCOPED_TRACE(testing::Message() << "size " << record.size);
    // Non-zero values are set so that a helper that clears the property on failure is caught as
    // well as one that fills it.
    record.property.width = 7;
    record.property.height = 9;
    const ImageResourceEx before = record;
    const ImageResource plain{record.res, record.size};
    // The helpers report the same failure differently: -5 from this one, 0 from the other.
    EXPECT_EQ(mre_blt_image(buffer_, 0, 0, &plain, 0, 0, 0, 0), -5);
    EXPECT_EQ(mre_textcontrol_built_image(buffer_, 0, 0, &record, 0, 0, 0, 0), 0);
    EXPECT_EQ(std::memcmp(&record.property, &before.property, sizeof record.property), 0);
    expect_untouched();
    EXPECT_EQ(game_.platform().stats().canvases, 0);
  }
  // Three records pass through each helper, and each failure must log exactly one line.
  EXPECT_EQ(game_.log_lines_with("mre_blt_image: failed").size(), 3u);
  EXPECT_EQ(game_.log_lines_with("mre_textcontrol_built_image: failed").size(), 3u);
}

TEST_F(ImageHelpers, PropertyDescribesTheFrameEvenAfterAnExplicitSize) {
  ImageResourceEx tile = load("play_with_colors.jpg");
  const Decoded picture = decode(tile);
  // Only a 10 x 12 part from (5, 5) is drawn, yet the property must hold the full 155 x 82 of the
  // frame.
  mre_textcontrol_built_image(buffer_, 0, 0, &tile, 5, 5, 10, 12);
  EXPECT_EQ(tile.property.width, picture.width);
  EXPECT_EQ(tile.property.height, picture.height);
  EXPECT_EQ(tile.property.frame_count, 1);
}

}  // namespace
