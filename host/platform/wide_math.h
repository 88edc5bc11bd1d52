// SPDX-License-Identifier: Apache-2.0
// Exact unsigned arithmetic past 64 bits for the few sums that need it (a
// line's slope over int32 coordinates, a tune's tempo map), the same on
// every target: 32-bit compilers have no 128-bit integer type.
#pragma once

#include <cstdint>

namespace vorbix::host {

struct Wide {
  uint64_t high = 0;
  uint64_t low = 0;
};

inline Wide wide_multiply(uint64_t a, uint64_t b) {
  const uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32, b0 = b & 0xFFFFFFFF, b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p10 = a1 * b0, p01 = a0 * b1, p11 = a1 * b1;
  // At most (2^32 - 1)^2 + 2 (2^32 - 1) = 2^64 - 1: no carry is lost.
  const uint64_t middle = (p00 >> 32) + (p10 & 0xFFFFFFFF) + p01;
  return {p11 + (p10 >> 32) + (middle >> 32), middle << 32 | (p00 & 0xFFFFFFFF)};
}

inline Wide wide_add(Wide a, Wide b) {
  const uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1 : 0), low};
}

inline Wide wide_add(Wide a, uint64_t b) {
  return wide_add(a, Wide{0, b});
}

// The quotient, rounded down; `divisor` > 0.
inline Wide wide_divide(Wide n, uint64_t divisor) {
  Wide quotient;
  uint64_t remainder = 0;
  for (int bit = 127; bit >= 0; --bit) {
    const uint64_t next = (bit >= 64 ? n.high >> (bit - 64) : n.low >> bit) & 1;
    const bool overflow = (remainder >> 63) != 0;  // the shift below passes 2^64
    remainder = remainder << 1 | next;
    if (overflow || remainder >= divisor) {
      remainder -= divisor;
      (bit >= 64 ? quotient.high : quotient.low) |= uint64_t{1} << (bit % 64);
    }
  }
  return quotient;
}

inline uint64_t saturated(Wide value) {
  return value.high != 0 ? UINT64_MAX : value.low;
}

}  // namespace vorbix::host
