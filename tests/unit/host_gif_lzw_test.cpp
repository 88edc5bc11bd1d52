// SPDX-License-Identifier: Apache-2.0
// The host's own LZW decoding of GIF images, on code streams written by
// hand where encoders seldom go: a table that fills and goes on without a
// clear code, the code of the string being defined, the smallest code
// sizes, codes past the last pixel. Each decodes to the indices written and
// as giflib decodes it; a broken stream is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/platform/canvas.h"
#include "host/platform/heap.h"
#include "tests/unit/reference_decoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Packs codes as GIF does, least significant bit first, widening the codes
// as a decoder's table grows (one string a code after the first since the
// last clear): a bit once the next string's code needs it, at most one a
// code, 12 at most.
class CodeStream {
 public:
  explicit CodeStream(int min_bits) : min_bits_(min_bits) { clear(); }

  void put(uint32_t code) {
    bits_ |= uint64_t{code} << held_;
    held_ += width_;
    while (held_ >= 8) {
      bytes_.push_back(static_cast<uint8_t>(bits_));
      bits_ >>= 8;
      held_ -= 8;
    }
    if (code == clear_code()) {
      clear();
      return;
    }
    if (!first_ && next_ < 4096) ++next_;
    first_ = false;
    if (next_ >= (1u << width_) && width_ < 12) ++width_;
  }
  uint32_t clear_code() const { return 1u << min_bits_; }
  uint32_t next() const { return next_; }
  Bytes finish() {
    if (held_ > 0) bytes_.push_back(static_cast<uint8_t>(bits_));
    held_ = 0;
    return bytes_;
  }

 private:
  void clear() {
    width_ = min_bits_ + 1;
    next_ = clear_code() + 2;
    first_ = true;
  }

  int min_bits_, width_ = 0, held_ = 0;
  uint32_t next_ = 0;
  bool first_ = true;
  uint64_t bits_ = 0;
  Bytes bytes_;
};

// A GIF of one image, `pixels` wide (100 a row for more), whose global
// table gives index i the red level i, around the LZW data (cut into
// sub-blocks of at most 255 bytes).
Bytes gif_with_data(std::size_t pixels, int min_bits, const Bytes& data) {
  const auto width = static_cast<uint8_t>(std::min<std::size_t>(pixels, 100));
  const auto height = static_cast<uint8_t>(pixels / width);
  Bytes gif = {'G', 'I', 'F', '8', '9', 'a', width, 0, height, 0, 0xF7, 0, 0};
  for (int i = 0; i < 256; ++i) gif.insert(gif.end(), {static_cast<uint8_t>(i), 0, 0});
  gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, width, 0, height, 0, 0});
  gif.push_back(static_cast<uint8_t>(min_bits));
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, data.size() - at);
    gif.push_back(static_cast<uint8_t>(n));
    gif.insert(gif.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  gif.insert(gif.end(), {0, 0x3B});
  return gif;
}

struct Stream {
  std::string what;
  int min_bits;
  Bytes data;
  std::vector<uint8_t> indices;  // what the codes spell
};

// A clear code, then `count` literals, index_of(i) the ith, then the end code.
template <typename IndexOf>
Stream literals(std::string what, int min_bits, int count, IndexOf index_of) {
  Stream s{std::move(what), min_bits, {}, {}};
  CodeStream codes(min_bits);
  codes.put(codes.clear_code());
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<uint8_t>(index_of(i));
    codes.put(index);
    s.indices.push_back(index);
  }
  codes.put(codes.clear_code() + 1);
  s.data = codes.finish();
  return s;
}

// Literals only, cycling through the code size's values, until the table
// has filled and well past it: every code after the first defines a string
// until the table is full, then the codes stay at 12 bits.
Stream table_fills_without_a_clear() {
  return literals("the table fills and the codes go on at 12 bits", 2, 5000,
                  [](int i) { return i * 7 % 4; });
}

// 1, then the code being defined (1 1), then the next (1 1 1), twice over,
// with a clear between and strings of strings after.
Stream strings_being_defined() {
  Stream s{"the code of the string being defined", 2, {}, {}};
  CodeStream codes(2);
  for (int round = 0; round < 2; ++round) {
    codes.put(codes.clear_code());
    codes.put(1);
    const uint32_t ones = codes.next();
    codes.put(ones);          // 1 1
    codes.put(codes.next());  // 1 1 1
    codes.put(2);             // 2
    codes.put(ones + 1);      // 1 1 1
    s.indices.insert(s.indices.end(), {1, 1, 1, 1, 1, 1, 2, 1, 1, 1});
  }
  codes.put(codes.clear_code() + 1);
  s.data = codes.finish();
  return s;
}

// The one-bit codes of a 1-bit code size, and of a 0-bit one (where only
// index 0 exists and every code is past the clear code's single bit).
Stream smallest_code_size(int min_bits) {
  return literals("code size " + std::to_string(min_bits), min_bits, 40,
                  [min_bits](int i) { return min_bits == 0 ? 0 : i / 3 % 2; });
}

// The image ends inside a string, and codes that name nothing follow it,
// with no end code: none of it is read.
Stream codes_past_the_last_pixel() {
  Stream s{"codes past the last pixel", 8, {}, {}};
  CodeStream codes(8);
  codes.put(200);
  const uint32_t pair = codes.next();
  codes.put(17);
  codes.put(pair);  // 200 17, of which only 200 fits
  codes.put(4000);
  codes.put(4001);
  s.indices = {200, 17, 200};
  s.data = codes.finish();
  return s;
}

TEST(HostGifLzw, HandWrittenStreamsDecodeAsWrittenAndAsGiflib) {
  const Stream streams[] = {table_fills_without_a_clear(), strings_being_defined(),
                            smallest_code_size(1), smallest_code_size(0),
                            codes_past_the_last_pixel()};
  for (const Stream& s : streams) {
    SCOPED_TRACE(s.what);
    const Bytes gif = gif_with_data(s.indices.size(), s.min_bits, s.data);
    vorbix::host::Heap heap(1 << 20);
    const auto canvas = vorbix::host::Canvas::decode(heap, gif);
    const auto reference = vorbix::test::reference::decode_gif(gif);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(reference.has_value());
    EXPECT_EQ(vorbix::test::reference::difference(*canvas, *reference), "");
    const uint16_t* pixels = canvas->frame(1).pixels;
    for (std::size_t x = 0; x < s.indices.size(); ++x) {
      ASSERT_EQ(pixels[x], (s.indices[x] >> 3) << 11) << "pixel " << x;
    }
  }
}

// giflib decodes a code that names no string yet as something of its own;
// the host refuses it, with the other breaks of a stream.
TEST(HostGifLzw, BrokenStreamsAreRefused) {
  const auto stream = [](int min_bits, std::vector<uint32_t> list) {
    CodeStream codes(min_bits);
    for (uint32_t code : list) codes.put(code);
    return codes.finish();
  };
  const struct {
    const char* what;
    int min_bits;
    Bytes data;
  } cases[] = {
      {"a code past the one being defined", 2, stream(2, {4, 1, 2, 1, 9, 5})},
      {"a string's code first after a clear", 2, stream(2, {4, 1, 2, 4, 6, 5})},
      {"the end code before the last pixel", 2, stream(2, {4, 1, 2, 5})},
      {"the sub-blocks end before the last pixel", 2, stream(2, {4, 1, 2})},
      {"a code size over 8", 9, stream(9, {512, 1, 2, 3, 4, 513})},
  };
  for (const auto& c : cases) {
    vorbix::host::Heap heap(1 << 20);
    EXPECT_EQ(vorbix::host::Canvas::decode(heap, gif_with_data(16, c.min_bits, c.data)), nullptr)
        << c.what;
  }
}

}  // namespace
