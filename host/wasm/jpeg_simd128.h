/* SPDX-License-Identifier: Apache-2.0
 * The switch of the wasm build's SIMD128 kernels for libjpeg-turbo
 * (jpeg_simd128.c): set before a decode starts, it sends that decode through
 * libjpeg-turbo's C code instead, as its JSIMD_FORCENONE does natively; the
 * tests compare the two. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

extern int jpeg_simd128_off;

#ifdef __cplusplus
}
#endif
