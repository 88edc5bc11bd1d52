// SPDX-License-Identifier: Apache-2.0
// The wasm build's SIMD128 kernels in libjpeg-turbo (host/wasm/jpeg_simd128.c)
// give every pixel the library's C code gives: every width from one to past
// several vectors, odd heights, each sampling, colours that push the
// conversion into its clamps, and coefficients no camera makes.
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

// A 4:2:0 file written straight from coefficients: any values the format
// holds, with 16-bit quantisers, so the IDCT's sums wrap and its samples run
// far out of range, as only a broken or hostile file's would.
std::vector<uint8_t> coefficients_jpeg(uint32_t seed) {
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  vorbix::test::MemoryCompressor compressor(48, 32, JCS_YCbCr, 3);
  jpeg_compress_struct& info = compressor.info;
  for (int table = 0; table < 2; ++table) {
    unsigned int quantisers[DCTSIZE2];
    for (unsigned int& q : quantisers) q = 1 + next() % 32767;
    jpeg_add_quant_table(&info, table, quantisers, 100, FALSE);
  }
  jvirt_barray_ptr arrays[3];
  for (int c = 0; c < 3; ++c) {
    const JDIMENSION blocks_wide = c == 0 ? 6 : 3, blocks_high = c == 0 ? 4 : 2;
    arrays[c] = info.mem->request_virt_barray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              TRUE, blocks_wide, blocks_high, c == 0 ? 2 : 1);
  }
  jpeg_write_coefficients(&info, arrays);
  for (int c = 0; c < 3; ++c) {
    const JDIMENSION blocks_wide = c == 0 ? 6 : 3, blocks_high = c == 0 ? 4 : 2;
    for (JDIMENSION row = 0; row < blocks_high; ++row) {
      JBLOCKARRAY blocks = info.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&info),
                                                        arrays[c], row, 1, TRUE);
      for (JDIMENSION b = 0; b < blocks_wide; ++b) {
        // Blocks of DC alone, of one row or one column of terms (every
        // column, or every row, of the IDCT then has no AC terms), sparse and
        // dense: each of the IDCT's paths.
        const uint32_t kind = next() % 5;
        for (int k = 0; k < DCTSIZE2; ++k) {
          const bool kept = k == 0 || (kind == 1 && k < DCTSIZE) ||
                            (kind == 2 && k % DCTSIZE == 0) || (kind == 3 && next() % 8 == 0) ||
                            kind == 4;
          blocks[0][b][k] = kept ? static_cast<JCOEF>(static_cast<int>(next() % 2047) - 1023) : 0;
        }
      }
    }
  }
  return compressor.finish();
}

TEST(HostJpegSimd128, ArbitraryCoefficientsDecodeAsTheCCode) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const auto jpeg = coefficients_jpeg(seed);
    ASSERT_EQ(decode(jpeg, true), decode(jpeg, false)) << "seed " << seed;
  }
}

TEST(HostJpegSimd128, TheScreenSizedPictureDecodesAsTheCCode) {
  const auto jpeg = vorbix::test::encode_jpeg(240, 320, busy, 75);
  EXPECT_EQ(decode(jpeg, true), decode(jpeg, false));
}

}  // namespace
