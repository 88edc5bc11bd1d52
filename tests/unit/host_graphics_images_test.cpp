// SPDX-License-Identifier: Apache-2.0
// Decoding pictures into canvases: JPEG and GIF, frames, transparency, the
// property records, header-only sizes and the heap's share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host/platform/canvas.h"
#include "host/platform/heap.h"
#include "host/platform/picture.h"
#include "tests/unit/host_graphics_fixtures.h"
#include "tests/unit/host_graphics_test_support.h"
#include "tests/unit/reference_decoder.h"

namespace {

using vorbix::test::encode_gif;
using vorbix::test::encode_jpeg;
using vorbix::test::GifImage;
using vorbix::test::GraphicsBench;
using vorbix::test::kPrimariesPalette;
using vorbix::test::Rgb;
using vorbix::test::solid_image;
using Bytes = std::vector<uint8_t>;

// Pictures made in memory are decoded into canvases, and the result is compared with expected
// pixels, with plain libjpeg or with a reference decoder. Most tests pass bytes through load() to
// a GraphicsBench and get a canvas handle, which then gives the property record and, through
// frame(), the pixels. The handle has to be checked before frame() is used, because frame()
// dereferences the record. Heap and canvas counts are read on the same bench to show what a
// decode, a refusal or a release leaves behind. The hand-made GIFs and the size-limit cases also
// call Canvas::decode directly with a heap of their own.
constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F;

// The casts keep the low eight bits, so larger pictures wrap: at x = 39 red is 273 - 256 = 17, and
// x * y = 512 gives blue 0. Neighbouring pixels still differ, so a shifted row or column changes
// the decoded data.
Rgb gradient(int x, int y) {
  return {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 13), static_cast<uint8_t>(x * y)};
}

// Gives back the canvas handle, or a negative number when the picture is refused. The cast is
// there because load_image takes a non-const pointer.
int32_t load(GraphicsBench& t, const Bytes& bytes) {
  return t.g.load_image(const_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
}

// Frames are numbered from 1 and lie one after another in the canvas buffer, each width * height
// pixels. In a 6 x 4 picture frame 3 starts at pixel 6 * 4 * 2 = 48. The canvas must be live,
// since the record is used without a null check.
const uint16_t* frame(GraphicsBench& t, int32_t canvas, int n) {
  const auto& p = *t.g.img_property(canvas, 1);
  return reinterpret_cast<const uint16_t*>(t.g.canvas_buffer(canvas)) +
         static_cast<std::size_t>(p.width) * p.height * (n - 1);
}

TEST(HostGraphicsImages, JpegDecodeMatchesPlainLibjpeg) {
  GraphicsBench t;
  const Bytes jpeg = encode_jpeg(33, 17, gradient);  // odd sizes catch a wrong stride
  const int32_t canvas = load(t, jpeg);
  ASSERT_GE(canvas, 0);
  int width = 0, height = 0;
  const auto plain = vorbix::test::plain_jpeg_rgb565(jpeg, &width, &height);
  const auto* p = t.g.img_property(canvas, 1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->width, 33);
  EXPECT_EQ(p->height, 17);
  EXPECT_EQ(p->frame_count, 1);
  EXPECT_EQ(p->transparent_colour, -1);
  // Both sides hold 33 * 17 = 561 pixels of two bytes, and they must agree bit for bit. That works
  // only because the plain decode has dithering turned off.
  EXPECT_EQ(std::memcmp(t.g.canvas_buffer(canvas), plain.data(), plain.size() * 2), 0);
}

TEST(HostGraphicsImages, UndecodableBytesAreRefused) {
  const Bytes jpeg = encode_jpeg(16, 16, gradient);
  const Bytes gif = encode_gif(4, 4, kPrimariesPalette, {solid_image(0, 0, 4, 4, 1)});
  Bytes gif_as_jpeg(3 + gif.size(), 0xFF);  // a JPEG start, then a GIF
  // The buffer now begins FF D8 FF, which is how a JPEG starts, so choosing the decoder by the
  // first bytes leads to data that is no JPEG.
  gif_as_jpeg[1] = 0xD8;
  std::copy(gif.begin(), gif.end(), gif_as_jpeg.begin() + 3);
  // Truncation counts as failure even when the pixel data is whole: one JPEG lacks only its last
  // two bytes and one GIF only its last byte.
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"jpeg cut in half", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
      {"jpeg without its end marker", Bytes(jpeg.begin(), jpeg.end() - 2)},
      {"cmyk jpeg", vorbix::test::encode_cmyk_jpeg(16, 16)},
      {"12-bit jpeg", vorbix::test::with_precision(jpeg, 12)},
      {"gif without its trailer", Bytes(gif.begin(), gif.end() - 1)},
      {"gif cut in half", Bytes(gif.begin(), gif.begin() + gif.size() / 2)},
      {"gif header only", Bytes(gif.begin(), gif.begin() + 13)},
      {"gif posing as jpeg", gif_as_jpeg},
      {"garbage", Bytes(200, 0x5A)},
      {"one byte", Bytes{0xFF}},
  };
  // One bench serves the whole table, so a canvas or allocation left behind by any refused case is
  // still there for the zero checks at the end.
  GraphicsBench t;
  for (const auto& c : cases) {
    EXPECT_LT(load(t, c.bytes), 0) << c.what;
  }
  // A null pointer with a plausible length, then real data with a length of zero and a negative
  // one.
  EXPECT_LT(t.g.load_image(nullptr, 100), 0);
  EXPECT_LT(t.g.load_image(const_cast<uint8_t*>(jpeg.data()), 0), 0);
  EXPECT_LT(t.g.load_image(const_cast<uint8_t*>(jpeg.data()), -5), 0);
  EXPECT_EQ(t.g.canvas_count(), 0);
  EXPECT_EQ(t.heap.in_use(), 0u);
}

// Four images on a 6 x 4 screen, each relying on what the one before left. A frame holds the
// composed picture, not just its own image, so pixels outside the image's rectangle are checked as
// well.
TEST(HostGraphicsImages, GifFramesArePlacedOverWhatTheDisposalLeft) {
  GifImage cover = solid_image(0, 0, 6, 4, 1);  // red everywhere
  cover.delay_cs = 25;
  GifImage square = solid_image(1, 1, 2, 2, 2);  // green, then back to see-through
  square.disposal = DISPOSE_BACKGROUND;
  GifImage dot = solid_image(5, 3, 1, 1, 3);  // blue, then as it was before
  dot.disposal = DISPOSE_PREVIOUS;
  GifImage keyed = solid_image(0, 0, 2, 1, 2);  // green over red, its left pixel see-through
  // Index 0 is made the transparent one for this image, so its left pixel must show the red from
  // the first frame and not black.
  keyed.indices[0] = 0;
  keyed.transparent = 0;
  const Bytes gif = encode_gif(6, 4, kPrimariesPalette, {cover, square, dot, keyed});

  GraphicsBench t;
  const int32_t canvas = load(t, gif);
  ASSERT_GE(canvas, 0);
  const auto* p = t.g.img_property(canvas, 1);
  ASSERT_EQ(p->frame_count, 4);
  // The record of frame 1 carries the delay of the first image; the other images have none.
  EXPECT_EQ(p->delay_cs, 25);
  const int32_t key = p->transparent_colour;
  ASSERT_GE(key, 0);
  // A key equal to a colour in the picture would turn visible pixels into holes, so it must differ
  // from the three that are drawn.
  EXPECT_NE(key, kRed);
  EXPECT_NE(key, kGreen);
  EXPECT_NE(key, kBlue);
  // The key belongs to the whole canvas: the last frame reports the same one as the first.
  EXPECT_EQ(t.g.img_property(canvas, 4)->transparent_colour, key);

  // Pixels are addressed as row * 6 + column. Frame 2 draws only the green square, and its first
  // pixel is the red carried over from frame 1.
  const auto* f2 = frame(t, canvas, 2);
  EXPECT_EQ(f2[0], kRed);
  EXPECT_EQ(f2[1 * 6 + 1], kGreen);
  EXPECT_EQ(f2[2 * 6 + 2], kGreen);
  // The square's disposal has cleared its 2 x 2 area to see-through, not back to the red beneath
  // it. The red next to the blue dot shows that nothing else was cleared.
  const auto* f3 = frame(t, canvas, 3);
  EXPECT_EQ(f3[1 * 6 + 1], key);
  EXPECT_EQ(f3[2 * 6 + 2], key);
  EXPECT_EQ(f3[3 * 6 + 5], kBlue);
  EXPECT_EQ(f3[3 * 6 + 4], kRed);
  const auto* f4 = frame(t, canvas, 4);
  EXPECT_EQ(f4[3 * 6 + 5], kRed);  // the dot is gone again
  EXPECT_EQ(f4[0], kRed);          // seen through the keyed pixel
  EXPECT_EQ(f4[1], kGreen);
  // The hole made after frame 2 persists, because no later image covers it.
  EXPECT_EQ(f4[1 * 6 + 1], key);
}

// Every frame of a decoded picture, one letter a pixel: '.' see-through,
// 'K' black, 'R', 'G', 'B', 'Y' yellow, 'C' cyan, '?' anything else.
std::vector<std::vector<std::string>> frames_as_rows(vorbix::host::Canvas& canvas) {
  // The key is -1 for an opaque picture. Pixels are widened to int32_t below so they can be
  // compared with it.
  const int32_t key = canvas.property(1).transparent_colour;
  std::vector<std::vector<std::string>> frames;
  for (int n = 1; n <= canvas.frame_count(); ++n) {
    std::vector<std::string> rows;
    for (int y = 0; y < canvas.height(); ++y) {
      std::string row;
      for (int x = 0; x < canvas.width(); ++x) {
        const int32_t c = canvas.frame(n).pixels[y * canvas.width() + x];
        // The key is tested first, because it can have the value of a named colour: a key of 0
        // must print as '.', not as 'K'.
        row += c == key      ? '.'
               : c == 0      ? 'K'
               : c == kRed   ? 'R'
               : c == kGreen ? 'G'
               : c == kBlue  ? 'B'
               : c == 0xFFE0 ? 'Y'
               : c == 0x07FF ? 'C'
                             : '?';
      }
      rows.push_back(row);
    }
    frames.push_back(rows);
  }
  return frames;
}

// Works on a copy, so it can wrap solid_image() inside a list. Both fields are overwritten:
// leaving out `transparent` clears any index the image already had.
GifImage with(GifImage image, int disposal, int transparent = NO_TRANSPARENT_COLOR) {
  image.disposal = disposal;
  image.transparent = transparent;
  return image;
}

// What the pictures of others never show: each hand-made GIF decodes as
// drawn here and as the libraries' reference decoding has it.
TEST(HostGraphicsImages, HandMadeGifsDecodeAsDrawnAndAsTheReference) {
  GifImage local = solid_image(0, 1, 4, 1, 0);  // yellow, cyan (see-through), cyan, red
  local.indices = {0, 1, 1, 2};
  // The same indexes mean other colours in the global table, where 0 is black and 2 is green. A
  // decoder using the wrong table would therefore not give Y and R at the ends of the row.
  local.palette = {{255, 255, 0}, {0, 255, 255}, {255, 0, 0}};
  local.transparent = 1;
  GifImage past_the_table = solid_image(0, 0, 4, 1, 0);
  past_the_table.indices = {0, 1, 2, 7};
  // Eight colours are needed while encoding so that index 7 fits the pixel size. The table is then
  // cut to red and green, and indexes 2 and 7 have no entry and must come out black: RGKK. Read
  // from the uncut table they would be blue and a near-black shown as '?'.
  const std::vector<Rgb> eight = {{255, 0, 0},   {0, 255, 0}, {0, 0, 255}, {0, 255, 255},
                                  {255, 255, 0}, {9, 9, 9},   {9, 9, 9},   {9, 9, 9}};
  // In the first case the opening image is undone to an empty screen, so frame 2 has only the
  // green row. The blue and red images are each undone in turn, which leaves that row in frames 4
  // and 5. In the second case the image at 10, 10 draws nothing yet still makes a frame, a repeat
  // of the one before. The oversized blue image is clipped to the 4 x 3 screen, and its disposal
  // empties the whole of it.
  const struct {
    const char* what;
    Bytes gif;
    std::vector<std::vector<std::string>> frames;
  } cases[] = {
      {"disposal 3, chained and on the first image",
       encode_gif(4, 3, kPrimariesPalette,
                  {with(solid_image(0, 0, 2, 1, 1), DISPOSE_PREVIOUS), solid_image(0, 2, 4, 1, 2),
                   with(solid_image(2, 1, 2, 2, 3), DISPOSE_PREVIOUS),
                   with(solid_image(0, 0, 1, 1, 1), DISPOSE_PREVIOUS), solid_image(3, 0, 1, 1, 3)}),
       {{"RR..", "....", "...."},
        {"....", "....", "GGGG"},
        {"....", "..BB", "GGBB"},
        {"R...", "....", "GGGG"},
        {"...B", "....", "GGGG"}}},
      {"frames off the corner, partly and wholly outside the screen",
       encode_gif(
           4, 3, kPrimariesPalette,
           {solid_image(2, 2, 3, 2, 1), solid_image(1, 0, 2, 2, 2), solid_image(10, 10, 2, 2, 3),
            with(solid_image(0, 0, 5, 4, 3), DISPOSE_BACKGROUND), solid_image(3, 2, 1, 1, 1)}),
       {{"....", "....", "..RR"},
        {".GG.", ".GG.", "..RR"},
        {".GG.", ".GG.", "..RR"},
        {"BBBB", "BBBB", "BBBB"},
        {"....", "....", "...R"}}},
      {"indexes past the colour table",
       vorbix::test::with_global_table_cut(encode_gif(4, 1, eight, {past_the_table}), 2),
       {{"RGKK"}}},
      {"a local table on a transparent frame",
       encode_gif(4, 3, kPrimariesPalette, {solid_image(0, 0, 4, 3, 3), local}),
       {{"BBBB", "BBBB", "BBBB"}, {"BBBB", "YBBR", "BBBB"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh 1 MiB heap for each case, so none depends on memory used by an earlier one.
    vorbix::host::Heap heap(1 << 20);
    const auto canvas = vorbix::host::Canvas::decode(heap, c.gif);
    const auto reference = vorbix::test::reference::decode_gif(c.gif);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(reference.has_value());
    EXPECT_EQ(frames_as_rows(*canvas), c.frames);
    // Checked in addition to the drawing, so a mistake in the hand-written rows and one in the
    // decoder cannot hide each other. The text returned names the difference if there is one.
    EXPECT_EQ(vorbix::test::reference::difference(*canvas, *reference), "");
  }
}

TEST(HostGraphicsImages, GifKeySparesEveryVisibleColourSoBltSkipsOnlyTheHoles) {
  // Magenta, the usual key, is a visible colour here; the top-left pixel
  // lies outside the only image.
  GifImage image = solid_image(1, 0, 2, 2, 1);
  // Row 0 is magenta then black, row 1 black then magenta. Starting at column 1 of a 3 x 2
  // picture, the image leaves column 0 uncovered, so a key is needed although both palette colours
  // are visible.
  image.indices = {1, 0, 0, 1};
  const Bytes gif = encode_gif(3, 2, {{0, 0, 0}, {255, 0, 255}}, {image});
  GraphicsBench t;
  const int32_t canvas = load(t, gif);
  ASSERT_GE(canvas, 0);
  EXPECT_GE(t.g.img_property(canvas, 1)->transparent_colour, 0);
  EXPECT_NE(t.g.img_property(canvas, 1)->transparent_colour, 0xF81F);
  // Colour 9 is not in the picture, so pixels that blt skips can be told from black ones that it
  // copies.
  t.g.fill_rect(t.buffer, 0, 0, 10, 10, 9, 9);
  ASSERT_EQ(t.g.blt(t.buffer, 0, 0, t.g.canvas_buffer(canvas), 0, 0, 3, 2, 1), 0);
  // Column 0 is a hole and keeps the 9, magenta and black are copied, and column 3 lies beyond the
  // picture's width. Had magenta been the key, the M would be missing.
  EXPECT_EQ(t.rows({{9, '-'}, {0xF81F, 'M'}})[0].substr(0, 4), "-M.-");
  EXPECT_EQ(t.rows({{9, '-'}, {0xF81F, 'M'}})[1].substr(0, 4), "-.M-");
}

// One image: its key is the lowest value none of its drawn pixels uses,
// magenta first; palette entries never drawn and the see-through index do
// not count.
TEST(HostGraphicsImages, SingleImageGifKeyComesFromTheDrawnColoursOnly) {
  constexpr uint16_t kMagenta = 0xF81F;
  const std::vector<Rgb> palette = {{0, 0, 0}, {255, 0, 255}, {255, 0, 0}, {0, 0, 255}};
  // The palette is black, magenta, red, blue. With magenta and black both drawn, 0xF81F and 0 are
  // taken and the key is 1. With black only as the see-through index, 0 is free again and becomes
  // the key. An image that covers the picture and never uses its see-through index needs no key,
  // hence -1. 0xFFFF can stand for the key because no palette colour is white.
  const struct {
    const char* what;
    int left, width;  // the image's columns in a 3 x 1 picture
    std::vector<uint8_t> indices;
    int transparent;
    int32_t key;                   // expected; -1 opaque
    std::vector<uint16_t> pixels;  // 0xFFFF: the key
  } cases[] = {
      {"magenta and black drawn, one pixel uncovered",
       1,
       2,
       {1, 0},
       NO_TRANSPARENT_COLOR,
       0x0001,
       {0xFFFF, kMagenta, 0}},
      {"magenta only as the see-through index",
       0,
       3,
       {1, 2, 3},
       1,
       kMagenta,
       {0xFFFF, kRed, kBlue}},
      {"magenta in the palette, never drawn",
       1,
       2,
       {2, 3},
       NO_TRANSPARENT_COLOR,
       kMagenta,
       {0xFFFF, kRed, kBlue}},
      {"see-through index never drawn", 0, 3, {1, 2, 3}, 0, -1, {kMagenta, kRed, kBlue}},
      {"magenta drawn, black see-through", 0, 3, {0, 1, 0}, 0, 0x0000, {0xFFFF, kMagenta, 0xFFFF}},
  };
  for (const auto& c : cases) {
    GifImage image = solid_image(c.left, 0, c.width, 1, 0);
    image.indices = c.indices;
    image.transparent = c.transparent;
    GraphicsBench t;
    const int32_t canvas = load(t, encode_gif(3, 1, palette, {image}));
    ASSERT_GE(canvas, 0) << c.what;
    const int32_t key = t.g.img_property(canvas, 1)->transparent_colour;
    EXPECT_EQ(key, c.key) << c.what;
    for (std::size_t x = 0; x < c.pixels.size(); ++x) {
      // The one opaque case lists no 0xFFFF, so its key of -1 is never put in place of a pixel.
      const uint16_t want = c.pixels[x] == 0xFFFF ? static_cast<uint16_t>(key) : c.pixels[x];
      EXPECT_EQ(frame(t, canvas, 1)[x], want) << c.what << ", pixel " << x;
    }
  }
}

// An animation's key likewise: magenta unless a frame draws it, else the
// lowest value no frame draws. The frames: a 2-pixel image at the left of a
// 3 x 1 picture, then a pixel over its right one; the third stays see-through.
TEST(HostGraphicsImages, AnimatedGifKeyComesFromTheDrawnColoursOnly) {
  constexpr uint16_t kMagenta = 0xF81F, kKey = 0xFFFF;
  const std::vector<Rgb> palette = {{0, 0, 0}, {255, 0, 255}, {255, 0, 0}, {0, 0, 255}};
  // One key serves both frames, so a colour drawn in either is ruled out. In the last case red
  // covers the black pixel in frame 2, but frame 1 still shows black, so 0 stays taken and the key
  // is 1.
  const struct {
    const char* what;
    std::vector<uint8_t> first;
    int transparent;  // of the first image
    uint8_t second;
    int32_t key;
    std::vector<std::vector<uint16_t>> frames;  // kKey: the key
  } cases[] = {
      {"magenta only as the see-through index",
       {1, 2},
       1,
       3,
       kMagenta,
       {{kKey, kRed, kKey}, {kKey, kBlue, kKey}}},
      {"magenta in the table, never drawn",
       {2, 3},
       NO_TRANSPARENT_COLOR,
       0,
       kMagenta,
       {{kRed, kBlue, kKey}, {kRed, 0, kKey}}},
      {"magenta and black drawn",
       {1, 0},
       NO_TRANSPARENT_COLOR,
       2,
       0x0001,
       {{kMagenta, 0, kKey}, {kMagenta, kRed, kKey}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The disposal stays unspecified, so these two pixels remain on the screen and the second
    // image replaces only the right one.
    GifImage first = solid_image(0, 0, 2, 1, 0);
    first.indices = c.first;
    first.transparent = c.transparent;
    GraphicsBench t;
    const int32_t canvas =
        load(t, encode_gif(3, 1, palette, {first, solid_image(1, 0, 1, 1, c.second)}));
    ASSERT_GE(canvas, 0);
    const int32_t key = t.g.img_property(canvas, 1)->transparent_colour;
    EXPECT_EQ(key, c.key);
    for (std::size_t n = 0; n < c.frames.size(); ++n) {
      for (std::size_t x = 0; x < 3; ++x) {
        const uint16_t want = c.frames[n][x] == kKey ? static_cast<uint16_t>(key) : c.frames[n][x];
        EXPECT_EQ(frame(t, canvas, static_cast<int>(n) + 1)[x], want)
            << "frame " << n + 1 << ", pixel " << x;
      }
    }
  }
}

// The image covers the whole picture and has no transparent index, so there is nothing to key.
// Pixel 15 is the last of the 4 x 4.
TEST(HostGraphicsImages, OpaqueGifHasNoKey) {
  const Bytes gif = encode_gif(4, 4, kPrimariesPalette, {solid_image(0, 0, 4, 4, 3)});
  GraphicsBench t;
  const int32_t canvas = load(t, gif);
  ASSERT_GE(canvas, 0);
  EXPECT_EQ(t.g.img_property(canvas, 1)->transparent_colour, -1);
  EXPECT_EQ(frame(t, canvas, 1)[15], kBlue);
}

TEST(HostGraphicsImages, InterlacedGifRowsComeOutInPlace) {
  // Eleven rows are enough for all four interlace passes to hold at least one: 0 and 8, then 4,
  // then 2, 6 and 10, then the odd rows.
  GifImage rows = solid_image(0, 0, 3, 11, 0);
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 3; ++x) rows.indices[y * 3 + x] = static_cast<uint8_t>(y % 4);
  }
  GifImage interlaced = rows;
  interlaced.interlaced = true;
  GraphicsBench t;
  const int32_t plain = load(t, encode_gif(3, 11, kPrimariesPalette, {rows}));
  const int32_t woven = load(t, encode_gif(3, 11, kPrimariesPalette, {interlaced}));
  ASSERT_GE(plain, 0);
  ASSERT_GE(woven, 0);
  // Row 5 (index 1, red) is the file's 9th row; read in file order, the
  // 6th row, row 10 (green), would land there.
  EXPECT_EQ(frame(t, woven, 1)[5 * 3], kRed);
  EXPECT_EQ(std::memcmp(frame(t, plain, 1), frame(t, woven, 1), 3 * 11 * 2), 0);
}

TEST(HostGraphicsImages, PropertyRecordHasThePlatformLayout) {
  // A height of 300 does not fit in one byte, so it shows the field is 16 bits wide. The second
  // image is 1 x 1, yet its record must give the size of the whole picture.
  const Bytes gif = encode_gif(75, 300, kPrimariesPalette,
                               {solid_image(0, 0, 75, 300, 1), solid_image(0, 0, 1, 1, 2)});
  GraphicsBench t;
  const int32_t canvas = load(t, gif);
  ASSERT_GE(canvas, 0);
  static_assert(sizeof(vm_graphic_imgprop) == 20);
  // Read as raw bytes, not through the struct's fields, so that reordering or resizing a field
  // fails here: frame count at offset 0, width at 6, height at 8.
  uint8_t record[20];
  std::memcpy(record, t.g.img_property(canvas, 2), sizeof record);
  uint16_t frames, width, height;
  std::memcpy(&frames, record + 0, 2);
  std::memcpy(&width, record + 6, 2);
  std::memcpy(&height, record + 8, 2);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(width, 75);
  EXPECT_EQ(height, 300);
  // Valid frame numbers run from 1 to the frame count, here 2, so 0 and 3 are refused, as are a
  // handle not given out and a negative one.
  EXPECT_EQ(t.g.img_property(canvas, 0), nullptr);
  EXPECT_EQ(t.g.img_property(canvas, 3), nullptr);
  EXPECT_EQ(t.g.img_property(canvas + 1, 1), nullptr);
  EXPECT_EQ(t.g.img_property(-1, 1), nullptr);
}

TEST(HostGraphicsImages, PropertyExReadsTheSizeFromTheHeaderAlone) {
  const Bytes jpeg = encode_jpeg(33, 17, gradient);
  const Bytes gif = encode_gif(75, 300, kPrimariesPalette, {solid_image(0, 0, 1, 1, 1)});
  // Up to the end of the frame header (SOF0): far too short to decode.
  std::size_t sof = 2;
  while (!(jpeg[sof] == 0xFF && jpeg[sof + 1] == 0xC0)) ++sof;
  // The JPEG prefix ends with its frame header: 2 marker bytes and a segment of 8 + 3 * 3 = 17 for
  // three components. The GIF prefix is the 6-byte signature and the 7-byte screen descriptor. The
  // GIF's only image is 1 x 1, so 75 x 300 can only come from the screen size.
  const struct {
    Bytes bytes;
    int32_t width, height;
  } good[] = {{jpeg, 33, 17},
              {Bytes(jpeg.begin(), jpeg.begin() + sof + 2 + 17), 33, 17},
              {Bytes(gif.begin(), gif.begin() + 13), 75, 300}};
  GraphicsBench t;
  for (const auto& c : good) {
    vm_graphic_img_info info{};
    ASSERT_EQ(t.g.img_property_ex(c.bytes.data(), static_cast<int32_t>(c.bytes.size()), &info), 0);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
  }
  Bytes no_height = jpeg;
  // After the two marker bytes come two of length and one of precision, which puts the height at
  // offsets 5 and 6. A height of zero is refused.
  no_height[sof + 5] = no_height[sof + 6] = 0;
  // The JPEG stops after the segment length, before any size. The GIF stops after 8 bytes, with
  // its width present but its height missing.
  const Bytes bad[] = {Bytes(jpeg.begin(), jpeg.begin() + sof + 4), no_height, Bytes(64, 0x11),
                       Bytes(gif.begin(), gif.begin() + 8)};
  for (const auto& b : bad) {
    // Starting from -7 shows that a refusal leaves the caller's width as it was, even where the
    // width could already be read.
    vm_graphic_img_info info{-7, -7};
    EXPECT_LT(t.g.img_property_ex(b.data(), static_cast<int32_t>(b.size()), &info), 0);
    EXPECT_EQ(info.width, -7);
  }
  vm_graphic_img_info info{};
  EXPECT_LT(t.g.img_property_ex(jpeg.data(), static_cast<int32_t>(jpeg.size()), nullptr), 0);
  EXPECT_LT(t.g.img_property_ex(nullptr, 10, &info), 0);
  EXPECT_LT(t.g.img_property_ex(jpeg.data(), 0, &info), 0);
}

TEST(HostGraphicsImages, CanvasMemoryIsChargedToTheHeapAndGivenBack) {
  const Bytes gif =
      encode_gif(4, 3, kPrimariesPalette, {solid_image(0, 0, 4, 3, 1), solid_image(0, 0, 4, 3, 2)});
  GraphicsBench t;
  const std::size_t before = t.heap.in_use();
  const int32_t canvas = load(t, gif);
  ASSERT_GE(canvas, 0);
  // Two frames of 4 x 3 pixels at two bytes each make 48 bytes. Only pixel storage remains charged
  // once the decode is over.
  EXPECT_EQ(t.heap.in_use() - before, 4u * 3 * 2 * sizeof(uint16_t));
  EXPECT_EQ(t.g.canvas_count(), 1);
  EXPECT_EQ(t.g.release_canvas(canvas), 0);
  // Releasing twice is refused, and the lookup after it gives null, so an old handle reaches
  // nothing.
  EXPECT_EQ(t.g.release_canvas(canvas), -1);
  EXPECT_EQ(t.g.canvas_buffer(canvas), nullptr);
  EXPECT_EQ(t.heap.in_use(), before);
  EXPECT_EQ(t.g.canvas_count(), 0);
  EXPECT_NE(load(t, gif), canvas);  // a released handle is not handed out again
}

TEST(HostGraphicsImages, LiveCanvasesAreListedByTheirSizeAndFrames) {
  const Bytes one = encode_gif(4, 3, kPrimariesPalette, {solid_image(0, 0, 4, 3, 1)});
  const Bytes two =
      encode_gif(5, 2, kPrimariesPalette, {solid_image(0, 0, 5, 2, 1), solid_image(0, 0, 5, 2, 2)});
  GraphicsBench t;
  ASSERT_GE(load(t, one), 0);
  ASSERT_GE(load(t, two), 0);
  // The entries come in the order the pictures were loaded, and the text has "frame" for one and
  // "frames" for more.
  const auto live = t.heap.live();
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live[0].what, "picture 4x3, 1 frame");
  EXPECT_EQ(live[1].what, "picture 5x2, 2 frames");
  EXPECT_EQ(live[1].size, 5u * 2 * 2 * sizeof(uint16_t));
}

TEST(HostGraphicsImages, TheHeapCanRefuseADecode) {
  const Bytes jpeg = encode_jpeg(40, 30, gradient);
  // A limit of 2399 bytes, one short of the 40 * 30 * 2 = 2400 that the canvas needs.
  GraphicsBench small(10, 10, 40 * 30 * 2 - 1);
  EXPECT_LT(load(small, jpeg), 0);
  EXPECT_EQ(small.heap.in_use(), 0u);

  GraphicsBench t;
  // Makes the next allocation fail, whatever room is left. The last load shows that only that one
  // fails and that the same bench can still decode.
  t.heap.fail_nth(1);
  EXPECT_LT(load(t, jpeg), 0);
  EXPECT_EQ(t.g.canvas_count(), 0);
  EXPECT_GE(load(t, jpeg), 0);
}

// A screen of width x height and `frames` 1 x 1 images at its corner,
// written byte by byte: 4096 x 4096 with 256 frames takes 3860 bytes.
Bytes tiny_frames_on_a_huge_screen(int width, int height, int frames) {
  Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
  // GIF stores its 16-bit sizes low byte first: 4096 is written as 0x00, 0x10.
  for (int v : {width, height}) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  }
  b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});  // a table of two colours
  for (int i = 0; i < frames; ++i) {
    b.insert(b.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0});  // 1 x 1 at 0, 0
    b.insert(b.end(), {2, 2, 0x44, 0x01, 0});              // LZW: clear, 0, end
  }
  b.push_back(0x3B);
  return b;
}

TEST(HostGraphicsImages, PicturesPastTheSizeLimitAreRefusedBeforeAllocating) {
  // 8 GiB and 4 GiB of frames: sizes a 32-bit count wraps to 0 and to 2^31.
  const Bytes huge = tiny_frames_on_a_huge_screen(4096, 4096, 256);
  // The header and table take 19 bytes, each frame 10 + 5 and the trailer 1: 19 + 256 * 15 + 1 =
  // 3860. The size confirms that a very small file can ask for 8 GiB.
  EXPECT_EQ(huge.size(), 3860u);
  const Bytes half = tiny_frames_on_a_huge_screen(4096, 4096, 128);
  // Even a heap without a limit (the pack tool's) gets no canvas.
  vorbix::host::Heap unlimited(std::numeric_limits<std::size_t>::max());
  EXPECT_EQ(vorbix::host::Canvas::decode(unlimited, huge), nullptr);
  EXPECT_EQ(vorbix::host::Canvas::decode(unlimited, half), nullptr);
  // The peak, unlike the bytes in use, would also show memory that was taken and given back, so
  // zero means the refusal came before any allocation.
  EXPECT_EQ(unlimited.peak(), 0u);

  GraphicsBench t(10, 10, std::numeric_limits<std::size_t>::max());
  EXPECT_LT(load(t, huge), 0);
  // The same frames on a small screen are an ordinary picture.
  const int32_t small = load(t, tiny_frames_on_a_huge_screen(16, 16, 256));
  // 16 * 16 * 256 * 2 is 131072 bytes, so the frame count alone is no reason to refuse.
  ASSERT_GE(small, 0);
  EXPECT_EQ(t.g.img_property(small, 1)->frame_count, 256);
}

TEST(HostGraphicsImages, PictureBytesAreCountedWithoutWrapping) {
  using vorbix::host::kMaxPictureBytes;
  using vorbix::host::picture_bytes;
  EXPECT_EQ(picture_bytes(240, 320, 3), std::optional<std::size_t>(240 * 320 * 3 * 2));
  // 4096 * 4096 * 8 * 2 is 268435456 bytes, exactly the limit, which is itself allowed. One more
  // frame goes over it.
  EXPECT_EQ(picture_bytes(4096, 4096, 8), std::optional<std::size_t>(kMaxPictureBytes));
  EXPECT_EQ(picture_bytes(4096, 4096, 9), std::nullopt);
  // The true size is 2^41 bytes, which a 32-bit product would wrap to 0 and let through.
  EXPECT_EQ(picture_bytes(4096, 4096, 1 << 16), std::nullopt);
  // A zero side or a negative frame count gives no size at all, rather than a size of zero.
  EXPECT_EQ(picture_bytes(0, 10, 1), std::nullopt);
  EXPECT_EQ(picture_bytes(10, 10, -1), std::nullopt);
}

}  // namespace
