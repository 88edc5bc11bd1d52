// SPDX-License-Identifier: Apache-2.0
// The two inner loops of nearly every drawing call: a run of one colour,
// and a copy that skips the source's key colour. They work eight pixels at
// a time in the compilers' vector types, which become SIMD instructions
// where the machine has them and plain word operations where it has not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vorbix::host {

using EightPixels = uint16_t __attribute__((vector_size(16)));

inline EightPixels eight_of(uint16_t value) {
  return EightPixels{} + value;
}

inline void fill_pixels(uint16_t* row, std::size_t count, uint16_t colour) {
  const EightPixels eight = eight_of(colour);
  for (; count >= 8; count -= 8, row += 8) std::memcpy(row, &eight, sizeof eight);
  for (; count > 0; --count) *row++ = colour;
}

// `from` and `to` must not overlap.
inline void copy_keyed(uint16_t* to, const uint16_t* from, std::size_t count, uint16_t key) {
  const EightPixels keys = eight_of(key);
  for (; count >= 8; count -= 8, to += 8, from += 8) {
    EightPixels in, out;
    std::memcpy(&in, from, sizeof in);
    std::memcpy(&out, to, sizeof out);
    const auto keep = reinterpret_cast<EightPixels>(in == keys);
    out = (out & keep) | (in & ~keep);
    std::memcpy(to, &out, sizeof out);
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (from[i] != key) to[i] = from[i];
  }
}

}  // namespace vorbix::host
