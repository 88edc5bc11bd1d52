/* SPDX-License-Identifier: Apache-2.0
 * WebAssembly SIMD128 kernels for libjpeg-turbo in the wasm build, which
 * otherwise has no SIMD (libjpeg-turbo has none for wasm): without them a
 * JPEG decode in the page took 1.3 times the same C code natively. Only what
 * the platform's decode spends its time in is here: the conversion to RGB565
 * and the 2x2 fancy upsampling. Every other SIMD entry point stays
 * libjpeg-turbo's "no SIMD" one (scripts/build-wasm-deps renames this file's
 * names out of jsimd_none.c).
 *
 * Each kernel computes exactly what the C routine it replaces computes, in
 * wider lanes where the C arithmetic needs them: same pixels, and the goldens
 * the wasm tests compare against hold them to it. tests/wasm compares both
 * paths over every width, through jpeg_simd128_off. */
#include <wasm_simd128.h>

#define JPEG_INTERNALS
#include "host/wasm/jpeg_simd128.h"
#include "jinclude.h"
#include "jpeglib.h"
#include "jsimd.h"

int jpeg_simd128_off = 0;

static int samples_fit(void) {
  return !jpeg_simd128_off && BITS_IN_JSAMPLE == 8 && sizeof(JDIMENSION) == 4;
}

/* YCbCr to RGB565. The C tables hold round(1.402 x), round(1.772 x) and
 * -0.34414 x - 0.71414 x in 16-bit fixed point (x = chroma - 128); factors
 * too big for a 16-bit lane are split into a multiple of 2^16, which the
 * shift takes out whole, and a remainder that fits. */
#define FIX_1_402_REST 26345  /* 91881 - 65536 */
#define FIX_1_772_REST -14942 /* 116130 - 131072 */
#define FIX_0_34414 22554
#define FIX_0_71414_REST 18734 /* 65536 - 46802 */

static v128_t high_part(v128_t low_product, v128_t high_product) {
  const v128_t half = wasm_i32x4_splat(1 << 15);
  return wasm_i16x8_narrow_i32x4(wasm_i32x4_shr(wasm_i32x4_add(low_product, half), 16),
                                 wasm_i32x4_shr(wasm_i32x4_add(high_product, half), 16));
}

static v128_t times(v128_t x, int factor, int high) {
  const v128_t f = wasm_i16x8_splat((int16_t)factor);
  return high ? wasm_i32x4_extmul_high_i16x8(x, f) : wasm_i32x4_extmul_low_i16x8(x, f);
}

static v128_t clamp_sample(v128_t v) {
  return wasm_i16x8_min(wasm_i16x8_max(v, wasm_i16x8_splat(0)), wasm_i16x8_splat(MAXJSAMPLE));
}

static void rgb565_eight(JSAMPROW y_row, JSAMPROW cb_row, JSAMPROW cr_row, JDIMENSION col,
                         uint16_t* out) {
  const v128_t center = wasm_i16x8_splat(CENTERJSAMPLE);
  const v128_t y = wasm_u16x8_load8x8(y_row + col);
  const v128_t cb = wasm_i16x8_sub(wasm_u16x8_load8x8(cb_row + col), center);
  const v128_t cr = wasm_i16x8_sub(wasm_u16x8_load8x8(cr_row + col), center);
  const v128_t red_term =
      wasm_i16x8_add(cr, high_part(times(cr, FIX_1_402_REST, 0), times(cr, FIX_1_402_REST, 1)));
  const v128_t blue_term = wasm_i16x8_add(
      wasm_i16x8_shl(cb, 1), high_part(times(cb, FIX_1_772_REST, 0), times(cb, FIX_1_772_REST, 1)));
  const v128_t green_low =
      wasm_i32x4_add(times(cb, -FIX_0_34414, 0), times(cr, FIX_0_71414_REST, 0));
  const v128_t green_high =
      wasm_i32x4_add(times(cb, -FIX_0_34414, 1), times(cr, FIX_0_71414_REST, 1));
  const v128_t green_term = wasm_i16x8_sub(high_part(green_low, green_high), cr);
  const v128_t r = clamp_sample(wasm_i16x8_add(y, red_term));
  const v128_t g = clamp_sample(wasm_i16x8_add(y, green_term));
  const v128_t b = clamp_sample(wasm_i16x8_add(y, blue_term));
  const v128_t rgb = wasm_v128_or(
      wasm_v128_or(wasm_v128_and(wasm_i16x8_shl(r, 8), wasm_i16x8_splat((int16_t)0xF800)),
                   wasm_v128_and(wasm_i16x8_shl(g, 3), wasm_i16x8_splat(0x07E0))),
      wasm_u16x8_shr(b, 3));
  wasm_v128_store(out + col, rgb);
}

static uint16_t rgb565_one(int y, int cb, int cr) {
  const int x_cb = cb - CENTERJSAMPLE, x_cr = cr - CENTERJSAMPLE;
  const int red = y + ((91881 * x_cr + (1 << 15)) >> 16);
  const int green = y + ((-22554 * x_cb - 46802 * x_cr + (1 << 15)) >> 16);
  const int blue = y + ((116130 * x_cb + (1 << 15)) >> 16);
#define CLAMP(v) ((v) < 0 ? 0 : (v) > MAXJSAMPLE ? MAXJSAMPLE : (v))
  return (uint16_t)(((CLAMP(red) << 8) & 0xF800) | ((CLAMP(green) << 3) & 0x7E0) |
                    (CLAMP(blue) >> 3));
#undef CLAMP
}

GLOBAL(int)
jsimd_can_ycc_rgb565(void) {
  return samples_fit();
}

GLOBAL(void)
jsimd_ycc_rgb565_convert(j_decompress_ptr cinfo, JSAMPIMAGE input_buf, JDIMENSION input_row,
                         JSAMPARRAY output_buf, int num_rows) {
  const JDIMENSION width = cinfo->output_width;
  for (; num_rows > 0; --num_rows, ++input_row) {
    JSAMPROW y = input_buf[0][input_row], cb = input_buf[1][input_row],
             cr = input_buf[2][input_row];
    uint16_t* out = (uint16_t*)*output_buf++;
    JDIMENSION col = 0;
    if (width >= 8) {
      for (; col + 8 <= width; col += 8) rgb565_eight(y, cb, cr, col, out);
      /* The last few pixels again in one overlapping group: the output row
       * is the caller's own, with nothing after it to write into. */
      if (col < width) rgb565_eight(y, cb, cr, width - 8, out);
    } else {
      for (; col < width; ++col) out[col] = rgb565_one(y[col], cb[col], cr[col]);
    }
  }
}

/* 2x2 fancy upsampling: each output sample is 3/4 of the nearer input column
 * sum and 1/4 of the further one, a column sum being 3/4 of the nearer input
 * row and 1/4 of the further (all before one shift by 4, with the C code's
 * rounding: 8 on the even outputs, 7 on the odd). The first and last columns
 * have no outer neighbour. */
static v128_t column_sums(JSAMPROW nearer, JSAMPROW further, JDIMENSION col) {
  const v128_t near = wasm_u16x8_load8x8(nearer + col);
  return wasm_i16x8_add(wasm_i16x8_add(near, wasm_i16x8_shl(near, 1)),
                        wasm_u16x8_load8x8(further + col));
}

static void upsample_eight(JSAMPROW nearer, JSAMPROW further, JDIMENSION col, JSAMPROW out) {
  const v128_t sum = column_sums(nearer, further, col);
  const v128_t weighted = wasm_i16x8_add(sum, wasm_i16x8_shl(sum, 1));
  const v128_t even =
      wasm_u16x8_shr(wasm_i16x8_add(wasm_i16x8_add(weighted, column_sums(nearer, further, col - 1)),
                                    wasm_i16x8_splat(8)),
                     4);
  const v128_t odd =
      wasm_u16x8_shr(wasm_i16x8_add(wasm_i16x8_add(weighted, column_sums(nearer, further, col + 1)),
                                    wasm_i16x8_splat(7)),
                     4);
  const v128_t bytes = wasm_u8x16_narrow_i16x8(even, odd);
  wasm_v128_store(out + 2 * col, wasm_i8x16_shuffle(bytes, bytes, 0, 8, 1, 9, 2, 10, 3, 11, 4, 12,
                                                    5, 13, 6, 14, 7, 15));
}

static int column_sum(JSAMPROW nearer, JSAMPROW further, JDIMENSION col) {
  return nearer[col] * 3 + further[col];
}

static void upsample_row(JSAMPROW nearer, JSAMPROW further, JDIMENSION width, JSAMPROW out) {
  /* Columns 1 .. width-2 have both neighbours; a group of eight covers
   * columns col .. col+7. */
  const JDIMENSION last = width - 2;
  JDIMENSION col = 1;
  if (last >= 8) {
    for (; col + 7 <= last; col += 8) upsample_eight(nearer, further, col, out);
    if (col <= last) upsample_eight(nearer, further, last - 7, out);
  } else {
    for (; col <= last; ++col) {
      const int sum = column_sum(nearer, further, col) * 3;
      out[2 * col] = (JSAMPLE)((sum + column_sum(nearer, further, col - 1) + 8) >> 4);
      out[2 * col + 1] = (JSAMPLE)((sum + column_sum(nearer, further, col + 1) + 7) >> 4);
    }
  }
  const int first = column_sum(nearer, further, 0);
  out[0] = (JSAMPLE)((first * 4 + 8) >> 4);
  out[1] = (JSAMPLE)((first * 3 + column_sum(nearer, further, 1) + 7) >> 4);
  const int end = column_sum(nearer, further, width - 1);
  out[2 * width - 2] = (JSAMPLE)((end * 3 + column_sum(nearer, further, width - 2) + 8) >> 4);
  out[2 * width - 1] = (JSAMPLE)((end * 4 + 7) >> 4);
}

GLOBAL(int)
jsimd_can_h2v2_fancy_upsample(void) {
  return samples_fit();
}

/* libjpeg-turbo picks this only for rows of more than two samples. */
GLOBAL(void)
jsimd_h2v2_fancy_upsample(j_decompress_ptr cinfo, jpeg_component_info* compptr,
                          JSAMPARRAY input_data, JSAMPARRAY* output_data_ptr) {
  JSAMPARRAY output = *output_data_ptr;
  const JDIMENSION width = compptr->downsampled_width;
  for (int in = 0, out = 0; out < cinfo->max_v_samp_factor; ++in, out += 2) {
    upsample_row(input_data[in], input_data[in - 1], width, output[out]);
    upsample_row(input_data[in], input_data[in + 1], width, output[out + 1]);
  }
}
