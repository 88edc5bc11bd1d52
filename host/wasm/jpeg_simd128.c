/* SPDX-License-Identifier: Apache-2.0
 * WebAssembly SIMD128 kernels for libjpeg-turbo in the wasm build, which
 * otherwise has no SIMD (libjpeg-turbo has none for wasm): without them a
 * JPEG decode in the page took 1.3 times the same C code natively. Only what
 * the platform's decode spends its time in is here: the accurate integer
 * IDCT, the 2x2 fancy upsampling and the conversion to RGB565. Every other
 * SIMD entry point stays libjpeg-turbo's "no SIMD" one (scripts/build-wasm-deps
 * renames this file's names out of jsimd_none.c).
 *
 * Each kernel computes exactly what the C routine it replaces computes, in
 * wider lanes where the C arithmetic needs them: same pixels, and the goldens
 * the wasm tests compare against hold them to it. tests/wasm compares both
 * paths, through jpeg_simd128_off, over every width and over arbitrary
 * coefficients. */
#include "host/wasm/jpeg_simd128.h"

#include <wasm_simd128.h>

/* libjpeg's internal headers, in the order they need one another. */
/* clang-format off */
#define JPEG_INTERNALS
#include "jinclude.h"
#include "jpeglib.h"
#include "jdct.h"
#include "jsimd.h"
/* clang-format on */

int jpeg_simd128_off = 0;

static int samples_fit(void) {
  return !jpeg_simd128_off && BITS_IN_JSAMPLE == 8 && sizeof(JDIMENSION) == 4;
}

/* YCbCr to RGB565. The C tables hold round(1.402 x), round(1.772 x) and
 * -0.34414 x - 0.71414 x in 16-bit fixed point (x = chroma - 128); factors
 * too big for a 16-bit lane are split into a multiple of 2^16, which the
 * shift takes out whole, and a remainder that fits. */
#define FIX_1_402 91881
#define FIX_1_772 116130
#define FIX_0_34414 22554
#define FIX_0_71414 46802
#define FIX_1_402_REST (FIX_1_402 - 65536)
#define FIX_1_772_REST (FIX_1_772 - 131072)
#define FIX_0_71414_REST (65536 - FIX_0_71414)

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
  const int red = y + ((FIX_1_402 * x_cr + (1 << 15)) >> 16);
  const int green = y + ((-FIX_0_34414 * x_cb - FIX_0_71414 * x_cr + (1 << 15)) >> 16);
  const int blue = y + ((FIX_1_772 * x_cb + (1 << 15)) >> 16);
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

/* The accurate integer IDCT (jidctint.c), four columns and then four rows a
 * vector, in 32-bit lanes as the C code's JLONG is on wasm32, so even a
 * block whose sums wrap comes out as the C code's. The C code's short cut for
 * a column whose AC terms are all zero gives what the full sums give unless
 * they wrap, so it is kept, as a lane select; its short cut for such a row
 * differs from the full sums only in bits its RANGE_MASK drops. */
#define IDCT_CONST_BITS 13
#define IDCT_PASS1_BITS 2

static v128_t times_const(v128_t x, int factor) {
  return wasm_i32x4_mul(x, wasm_i32x4_splat(factor));
}

/* The even and odd parts of one 1-D IDCT: out[k] before its descale. */
static void idct_sums(const v128_t in[8], v128_t out[8]) {
  v128_t z1 = times_const(wasm_i32x4_add(in[2], in[6]), 4433);
  const v128_t even2 = wasm_i32x4_add(z1, times_const(in[6], -15137));
  const v128_t even3 = wasm_i32x4_add(z1, times_const(in[2], 6270));
  const v128_t even0 = wasm_i32x4_shl(wasm_i32x4_add(in[0], in[4]), IDCT_CONST_BITS);
  const v128_t even1 = wasm_i32x4_shl(wasm_i32x4_sub(in[0], in[4]), IDCT_CONST_BITS);
  const v128_t tmp10 = wasm_i32x4_add(even0, even3), tmp13 = wasm_i32x4_sub(even0, even3);
  const v128_t tmp11 = wasm_i32x4_add(even1, even2), tmp12 = wasm_i32x4_sub(even1, even2);

  v128_t tmp0 = in[7], tmp1 = in[5], tmp2 = in[3], tmp3 = in[1];
  z1 = wasm_i32x4_add(tmp0, tmp3);
  v128_t z2 = wasm_i32x4_add(tmp1, tmp2), z3 = wasm_i32x4_add(tmp0, tmp2);
  v128_t z4 = wasm_i32x4_add(tmp1, tmp3);
  const v128_t z5 = times_const(wasm_i32x4_add(z3, z4), 9633);
  tmp0 = times_const(tmp0, 2446);
  tmp1 = times_const(tmp1, 16819);
  tmp2 = times_const(tmp2, 25172);
  tmp3 = times_const(tmp3, 12299);
  z1 = times_const(z1, -7373);
  z2 = times_const(z2, -20995);
  z3 = wasm_i32x4_add(times_const(z3, -16069), z5);
  z4 = wasm_i32x4_add(times_const(z4, -3196), z5);
  tmp0 = wasm_i32x4_add(tmp0, wasm_i32x4_add(z1, z3));
  tmp1 = wasm_i32x4_add(tmp1, wasm_i32x4_add(z2, z4));
  tmp2 = wasm_i32x4_add(tmp2, wasm_i32x4_add(z2, z3));
  tmp3 = wasm_i32x4_add(tmp3, wasm_i32x4_add(z1, z4));

  out[0] = wasm_i32x4_add(tmp10, tmp3);
  out[7] = wasm_i32x4_sub(tmp10, tmp3);
  out[1] = wasm_i32x4_add(tmp11, tmp2);
  out[6] = wasm_i32x4_sub(tmp11, tmp2);
  out[2] = wasm_i32x4_add(tmp12, tmp1);
  out[5] = wasm_i32x4_sub(tmp12, tmp1);
  out[3] = wasm_i32x4_add(tmp13, tmp0);
  out[4] = wasm_i32x4_sub(tmp13, tmp0);
}

static v128_t descale(v128_t x, int bits) {
  return wasm_i32x4_shr(wasm_i32x4_add(x, wasm_i32x4_splat(1 << (bits - 1))), bits);
}

/* range_limit[x & RANGE_MASK] of the C code: x + 128 clamped to 0..255 for
 * x within -512..511, wrapping beyond as the table's index does. */
static v128_t range_limited(v128_t x) {
  const v128_t index = wasm_v128_and(wasm_i32x4_add(x, wasm_i32x4_splat(CENTERJSAMPLE)),
                                     wasm_i32x4_splat(RANGE_MASK));
  return wasm_v128_and(
      wasm_i32x4_min(index, wasm_i32x4_splat(MAXJSAMPLE)),
      wasm_i32x4_lt(index, wasm_i32x4_splat(2 * (MAXJSAMPLE + 1) + CENTERJSAMPLE)));
}

static void transpose4(v128_t* a, v128_t* b, v128_t* c, v128_t* d) {
  const v128_t ab_low = wasm_i32x4_shuffle(*a, *b, 0, 4, 1, 5);
  const v128_t ab_high = wasm_i32x4_shuffle(*a, *b, 2, 6, 3, 7);
  const v128_t cd_low = wasm_i32x4_shuffle(*c, *d, 0, 4, 1, 5);
  const v128_t cd_high = wasm_i32x4_shuffle(*c, *d, 2, 6, 3, 7);
  *a = wasm_i32x4_shuffle(ab_low, cd_low, 0, 1, 4, 5);
  *b = wasm_i32x4_shuffle(ab_low, cd_low, 2, 3, 6, 7);
  *c = wasm_i32x4_shuffle(ab_high, cd_high, 0, 1, 4, 5);
  *d = wasm_i32x4_shuffle(ab_high, cd_high, 2, 3, 6, 7);
}

static v128_t all_zero_after_first(const v128_t v[8]) {
  v128_t any = v[1];
  for (int k = 2; k < 8; ++k) any = wasm_v128_or(any, v[k]);
  return wasm_i32x4_eq(any, wasm_i32x4_splat(0));
}

/* Rows `o` .. o+3 of the block out of pairs[p] (columns 2p and 2p+1, each
 * rows 0..7): first four bytes of each row from columns 0-3, then four from
 * columns 4-7. A macro, as a shuffle's lanes must be constants. */
#define STORE_ROWS(pairs, o, output_buf, output_col)                                               \
  do {                                                                                             \
    const v128_t left_ =                                                                           \
        wasm_i8x16_shuffle(pairs[0], pairs[1], o, o + 8, o + 16, o + 24, o + 1, o + 9, o + 17,     \
                           o + 25, o + 2, o + 10, o + 18, o + 26, o + 3, o + 11, o + 19, o + 27);  \
    const v128_t right_ =                                                                          \
        wasm_i8x16_shuffle(pairs[2], pairs[3], o, o + 8, o + 16, o + 24, o + 1, o + 9, o + 17,     \
                           o + 25, o + 2, o + 10, o + 18, o + 26, o + 3, o + 11, o + 19, o + 27);  \
    const v128_t first_ =                                                                          \
        wasm_i8x16_shuffle(left_, right_, 0, 1, 2, 3, 16, 17, 18, 19, 4, 5, 6, 7, 20, 21, 22, 23); \
    const v128_t second_ = wasm_i8x16_shuffle(left_, right_, 8, 9, 10, 11, 24, 25, 26, 27, 12, 13, \
                                              14, 15, 28, 29, 30, 31);                             \
    wasm_v128_store64_lane(output_buf[o] + output_col, first_, 0);                                 \
    wasm_v128_store64_lane(output_buf[o + 1] + output_col, first_, 1);                             \
    wasm_v128_store64_lane(output_buf[o + 2] + output_col, second_, 0);                            \
    wasm_v128_store64_lane(output_buf[o + 3] + output_col, second_, 1);                            \
  } while (0)

GLOBAL(int)
jsimd_can_idct_islow(void) {
  return DCTSIZE == 8 && sizeof(JCOEF) == 2 && sizeof(ISLOW_MULT_TYPE) == 2 && samples_fit();
}

GLOBAL(void)
jsimd_idct_islow(j_decompress_ptr cinfo, jpeg_component_info* compptr, JCOEFPTR coef_block,
                 JSAMPARRAY output_buf, JDIMENSION output_col) {
  const ISLOW_MULT_TYPE* quant = (const ISLOW_MULT_TYPE*)compptr->dct_table;
  /* Most blocks of a smooth picture have no AC terms at all: the C code's
   * short cuts then make the whole block one sample. */
  v128_t ac =
      wasm_v128_and(wasm_v128_load(coef_block), wasm_i16x8_make(0, -1, -1, -1, -1, -1, -1, -1));
  for (int r = 1; r < 8; ++r) ac = wasm_v128_or(ac, wasm_v128_load(coef_block + 8 * r));
  if (!wasm_v128_any_true(ac)) {
    const int dc = (int)LEFT_SHIFT(coef_block[0] * quant[0], IDCT_PASS1_BITS);
    const int index = (int)((dc + (1 << (IDCT_PASS1_BITS + 2))) >> (IDCT_PASS1_BITS + 3));
    const JSAMPLE sample = IDCT_range_limit(cinfo)[index & RANGE_MASK];
    for (int r = 0; r < 8; ++r) memset(output_buf[r] + output_col, sample, 8);
    return;
  }
  /* work[r][h]: row r of the first pass, columns 4h .. 4h+3. */
  v128_t work[8][2];
  for (int half = 0; half < 2; ++half) {
    v128_t in[8], sums[8];
    for (int r = 0; r < 8; ++r) {
      const v128_t coefs = wasm_v128_load(coef_block + 8 * r);
      const v128_t factors = wasm_v128_load(quant + 8 * r);
      in[r] = half ? wasm_i32x4_extmul_high_i16x8(coefs, factors)
                   : wasm_i32x4_extmul_low_i16x8(coefs, factors);
    }
    const v128_t dc_only = all_zero_after_first(in);
    const v128_t dc = wasm_i32x4_shl(in[0], IDCT_PASS1_BITS);
    idct_sums(in, sums);
    for (int r = 0; r < 8; ++r) {
      work[r][half] =
          wasm_v128_bitselect(dc, descale(sums[r], IDCT_CONST_BITS - IDCT_PASS1_BITS), dc_only);
    }
  }
  /* Transposed, a lane is a row: rows[k][g] holds column k of rows 4g .. 4g+3. */
  v128_t rows[8][2];
  for (int g = 0; g < 2; ++g) {
    for (int h = 0; h < 2; ++h) {
      v128_t a = work[4 * g][h], b = work[4 * g + 1][h], c = work[4 * g + 2][h],
             d = work[4 * g + 3][h];
      transpose4(&a, &b, &c, &d);
      rows[4 * h][g] = a;
      rows[4 * h + 1][g] = b;
      rows[4 * h + 2][g] = c;
      rows[4 * h + 3][g] = d;
    }
  }
  v128_t samples[8][2];
  for (int g = 0; g < 2; ++g) {
    v128_t in[8], sums[8];
    for (int k = 0; k < 8; ++k) in[k] = rows[k][g];
    idct_sums(in, sums);
    for (int k = 0; k < 8; ++k) {
      samples[k][g] = range_limited(descale(sums[k], IDCT_CONST_BITS + IDCT_PASS1_BITS + 3));
    }
  }
  /* Bytes back to rows: pairs[p] holds columns 2p and 2p+1, each rows 0..7. */
  v128_t pairs[4];
  for (int p = 0; p < 4; ++p) {
    pairs[p] = wasm_u8x16_narrow_i16x8(
        wasm_i16x8_narrow_i32x4(samples[2 * p][0], samples[2 * p][1]),
        wasm_i16x8_narrow_i32x4(samples[2 * p + 1][0], samples[2 * p + 1][1]));
  }
  STORE_ROWS(pairs, 0, output_buf, output_col);
  STORE_ROWS(pairs, 4, output_buf, output_col);
}
