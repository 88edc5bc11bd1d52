// SPDX-License-Identifier: Apache-2.0
// The wasm build's SIMD128 kernels in libjpeg-turbo (host/wasm/jpeg_simd128.c)
// give every pixel the library's C code gives: every width from one to past
// several vectors, odd heights, each sampling, and colours that push the
// conversion into its clamps.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/wasm/jpeg_simd128.h"
#include "tests/unit/host_graphics_fixtures.h"

namespace {

using vorbix::test::JpegSampling;
using vorbix::test::Rgb;

// Saturated, fast-changing colours: big chroma reaches every clamp, and
// neighbours that differ expose a wrong upsampling weight or column.
Rgb busy(int x, int y) {
  const uint32_t h = (static_cast<uint32_t>(x) * 2654435761u) ^ (static_cast<uint32_t>(y) * 40503u);
  const uint8_t levels[] = {0, 0, 40, 128, 215, 255, 255};
  return {levels[h % 7], levels[(h >> 8) % 7], levels[(h >> 16) % 7]};
}

std::vector<uint16_t> decode(const std::vector<uint8_t>& jpeg, bool simd) {
  jpeg_simd128_off = simd ? 0 : 1;
  int width = 0, height = 0;
  auto pixels = vorbix::test::plain_jpeg_rgb565(jpeg, &width, &height);
  jpeg_simd128_off = 0;
  return pixels;
}

TEST(HostJpegSimd128, EveryWidthDecodesAsTheCCode) {
  const JpegSampling samplings[] = {{2, 2}, {2, 1}, {1, 1}};
  for (const JpegSampling sampling : samplings) {
    for (int width = 1; width <= 80; ++width) {
      for (int height : {1, 3, 18}) {
        const auto jpeg = vorbix::test::encode_jpeg(width, height, busy, 95, sampling);
        const auto with = decode(jpeg, true), without = decode(jpeg, false);
        ASSERT_EQ(with, without) << width << "x" << height << ", sampling " << sampling.horizontal
                                 << "x" << sampling.vertical;
      }
    }
  }
}

TEST(HostJpegSimd128, TheScreenSizedPictureDecodesAsTheCCode) {
  const auto jpeg = vorbix::test::encode_jpeg(240, 320, busy, 75);
  EXPECT_EQ(decode(jpeg, true), decode(jpeg, false));
}

}  // namespace
