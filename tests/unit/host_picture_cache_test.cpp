// SPDX-License-Identifier: Apache-2.0
// The decoded pictures the host keeps: a load served from them is the
// decode the game would have had (pixels, records, heap charges, faults),
// and they never pass their budget.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/platform/picture_cache.h"
#include "tests/unit/host_graphics_fixtures.h"
#include "tests/unit/host_graphics_test_support.h"

namespace {

using vorbix::host::DecodedPicture;
using vorbix::host::PictureCache;
using vorbix::test::encode_gif;
using vorbix::test::encode_jpeg;
using vorbix::test::GifImage;
using vorbix::test::GraphicsBench;
using vorbix::test::kPrimariesPalette;
using vorbix::test::Rgb;
using vorbix::test::solid_image;
using Bytes = std::vector<uint8_t>;

// Loads encoded pictures through a GraphicsBench and checks that a load served from kept pixels
// cannot be told from a decode, then drives a PictureCache alone to see which entries it gives up.
// The bench tests depend on the order of loads: the first load of some bytes fills the cache, and
// a later load of equal bytes is the one that can hit. The budget test makes up both bytes and
// pixels, so no decoder runs there.
constexpr std::size_t kRoomy = 1 << 20;

// A negative result is a refusal, anything else the canvas handle. The const_cast only fits the
// parameter type: callers load the same bytes again and expect the same picture.
int32_t load(GraphicsBench& t, const Bytes& bytes) {
  return t.g.load_image(const_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
}

// Copies every frame in one go, taking width, height and frame count from frame 1's record, so the
// frames must share one size and lie one after another in the buffer. The result is a snapshot
// that later writes to the canvas do not change.
std::vector<uint16_t> pixels(GraphicsBench& t, int32_t canvas) {
  const auto& p = *t.g.img_property(canvas, 1);
  const auto* first = reinterpret_cast<const uint16_t*>(t.g.canvas_buffer(canvas));
  return {first, first + static_cast<std::size_t>(p.width) * p.height * p.frame_count};
}

// A still picture with a see-through hole, so its key travels too.
Bytes keyed_gif() {
  // With rows of 6, index 7 is the pixel at x 1, y 1; it gets palette index 0, which is then named
  // as the transparent one.
  GifImage image = solid_image(0, 0, 6, 4, 1);
  image.indices[7] = 0;
  image.transparent = 0;
  image.delay_cs = 25;
  return encode_gif(6, 4, kPrimariesPalette, {image});
}

TEST(HostPictureCache, ALoadItServesIsTheDecodeWithTheSameCharges) {
  // At 33 by 17, x * 7 ends at 224 and y * 13 at 208, so neither gradient wraps within its byte.
  const Bytes jpeg = encode_jpeg(33, 17, [](int x, int y) {
    return Rgb{uint8_t(x * 7), uint8_t(y * 13), 90};
  });
  for (const Bytes& bytes : {jpeg, keyed_gif()}) {
    GraphicsBench plain, cached(10, 10, 1 << 22, kRoomy);
    // Round 0 decodes on both benches and round 1 is the hit. Nothing is released in between, so
    // the second heap comparison covers the charges of both loads.
    for (int round = 0; round < 2; ++round) {
      const int32_t a = load(plain, bytes), b = load(cached, bytes);
      ASSERT_GE(a, 0);
      ASSERT_EQ(b, a);
      EXPECT_EQ(pixels(cached, b), pixels(plain, a));
      const auto& pa = *plain.g.img_property(a, 1);
      for (int n = 1; n <= pa.frame_count; ++n) {
        EXPECT_EQ(std::memcmp(cached.g.img_property(b, n), plain.g.img_property(a, n),
                              sizeof(vm_graphic_imgprop)),
                  0);
      }
      EXPECT_EQ(cached.heap.in_use(), plain.heap.in_use());
      EXPECT_EQ(cached.heap.sequence(), plain.heap.sequence());
    }
    EXPECT_EQ(cached.g.picture_cache().hits(), 1u);
    EXPECT_EQ(cached.g.picture_cache().count(), 1u);
  }
}

TEST(HostPictureCache, WhatTheGameDrawsOnItsCanvasStaysOnThatCanvas) {
  const Bytes gif = keyed_gif();
  GraphicsBench t(10, 10, 1 << 22, kRoomy);
  const int32_t first = load(t, gif);
  const std::vector<uint16_t> decoded = pixels(t, first);
  // Spoils the first canvas through its own buffer; if the cache shared that memory, the second
  // load would come back as 0x5A5A pixels.
  std::memset(t.g.canvas_buffer(first), 0x5A, decoded.size() * sizeof(uint16_t));
  EXPECT_EQ(pixels(t, load(t, gif)), decoded);
}

TEST(HostPictureCache, TheHeapStillRefusesALoadItWouldServe) {
  const Bytes gif = keyed_gif();
  GraphicsBench t(10, 10, 1 << 22, kRoomy);
  // Fills the cache and empties the heap, so the zero in use after the refusal shows that the
  // refused load left nothing behind.
  t.g.release_canvas(load(t, gif));
  t.heap.fail_nth(1);
  const uint64_t before = t.heap.sequence();
  EXPECT_LT(load(t, gif), 0);
  EXPECT_EQ(t.heap.sequence(), before + 1);  // numbered, as a refused decode is
  EXPECT_EQ(t.heap.in_use(), 0u);
  EXPECT_EQ(t.g.canvas_count(), 0);
  EXPECT_GE(load(t, gif), 0);
}

TEST(HostPictureCache, BytesOfTheSameLengthAreToldApart) {
  // Only the palette index differs, 1 against 3, so a cache that compared lengths alone would
  // serve red for blue.
  const Bytes red = encode_gif(4, 4, kPrimariesPalette, {solid_image(0, 0, 4, 4, 1)});
  const Bytes blue = encode_gif(4, 4, kPrimariesPalette, {solid_image(0, 0, 4, 4, 3)});
  ASSERT_EQ(red.size(), blue.size());
  GraphicsBench t(10, 10, 1 << 22, kRoomy);
  const auto first = pixels(t, load(t, red));
  EXPECT_NE(pixels(t, load(t, blue)), first);
  EXPECT_EQ(t.g.picture_cache().hits(), 0u);
}

// Pictures of `side` x `side` pixels told apart by their first byte.
struct Kept {
  Bytes bytes;
  std::vector<uint16_t> pixels;
};
Kept picture(uint8_t id, int side) {
  return {Bytes(16, id), std::vector<uint16_t>(static_cast<std::size_t>(side) * side, id)};
}
void keep(PictureCache& cache, const Kept& p, int side) {
  cache.keep(p.bytes, side, side, p.pixels.data(), DecodedPicture{{0}, -1});
}

TEST(HostPictureCache, ThePictureUsedMostOutlivesNewcomersWithinTheBudget) {
  constexpr int kSide = 32;  // 2 KiB of pixels each
  // That is 12288 bytes, the pixels of six pictures at most, while 40 different ones pass through,
  // so entries have to go.
  PictureCache cache(5 * 2048 + 2048);
  const Kept background = picture(0, kSide);
  keep(cache, background, kSide);
  for (uint8_t id = 1; id < 40; ++id) {
    // This lookup is the use that keeps the background: it is found once per newcomer, whereas
    // each newcomer is found once in all.
    ASSERT_NE(cache.find(background.bytes), nullptr);
    const Kept newcomer = picture(id, kSide);
    keep(cache, newcomer, kSide);
    EXPECT_LE(cache.in_use(), cache.budget());
    ASSERT_NE(cache.find(newcomer.bytes), nullptr);
  }
  const auto kept = cache.find(background.bytes)->pixels;
  EXPECT_EQ(std::vector<uint16_t>(kept.begin(), kept.end()), background.pixels);
  EXPECT_EQ(cache.find(picture(1, kSide).bytes), nullptr);  // long gone
  EXPECT_LE(cache.peak(), cache.budget());

  // One that needs most of the memory in one piece: enough others go.
  const Kept wide = picture(97, 2 * kSide);
  // 64 by 64 pixels take 8192 of the 12288 bytes, as much as four of the small pictures.
  keep(cache, wide, 2 * kSide);
  ASSERT_NE(cache.find(wide.bytes), nullptr);
  EXPECT_LE(cache.in_use(), cache.budget());

  const Kept huge = picture(99, 128);  // 32 KiB: more than the whole budget
  keep(cache, huge, 128);
  EXPECT_EQ(cache.find(huge.bytes), nullptr);
  EXPECT_NE(cache.find(background.bytes), nullptr);  // nothing was dropped for it
  const Kept animation = picture(98, 16);
  // Two frames of 16 by 8 fill the 256 pixels and need just 512 bytes, so it is the second frame
  // and not the size that keeps this one out.
  cache.keep(animation.bytes, 16, 8, animation.pixels.data(), DecodedPicture{{10, 10}, -1});
  EXPECT_EQ(cache.find(animation.bytes), nullptr);

  PictureCache none(0);
  keep(none, background, kSide);
  EXPECT_EQ(none.count(), 0u);
}

}  // namespace
