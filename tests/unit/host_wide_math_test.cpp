// SPDX-License-Identifier: Apache-2.0
// Arithmetic past 64 bits without a 128-bit type: products, sums with a
// carry, and quotients, against values worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "host/platform/wide_math.h"

namespace {

using vorbix::host::saturated;
using vorbix::host::Wide;
using vorbix::host::wide_add;
using vorbix::host::wide_divide;
using vorbix::host::wide_multiply;

constexpr uint64_t kMax = UINT64_MAX;

TEST(HostWideMath, ProductsCarryEveryPartialProduct) {
  // Each row says a * b = high * 2^64 + low. 2^32 squared is exactly 2^64, so it lands as high 1,
  // low 0, while 2^32 - 1 squared is 2^64 - 2^33 + 1 and still fits in the low half.
  const struct {
    uint64_t a, b, high, low;
  } cases[] = {
      {0, kMax, 0, 0},
      {kMax, 1, 0, kMax},
      {kMax, kMax, kMax - 1, 1},  // (2^64 - 1)^2 = 2^128 - 2^65 + 1
      {1ull << 32, 1ull << 32, 1, 0},
      {0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFFFFFFFE00000001},
      {0x123456789ABCDEF0, 0x0FEDCBA987654321, 0x0121FA00AD77D742, 0x2236D88FE5618CF0},
  };
  for (const auto& c : cases) {
    const Wide p = wide_multiply(c.a, c.b);
    EXPECT_EQ(p.high, c.high) << c.a << " * " << c.b;
    EXPECT_EQ(p.low, c.low) << c.a << " * " << c.b;
  }
  // Adding 1 to kMax wraps the low half to 0, and the carry takes the high half from 1 to 2.
  const Wide carried = wide_add(Wide{1, kMax}, 1);
  EXPECT_EQ(carried.high, 2u);
  EXPECT_EQ(carried.low, 0u);
}

TEST(HostWideMath, QuotientsAreRoundedDownAndSaturateOnlyPast64Bits) {
  // {3, 5} is 3 * 2^64 + 5, and 2^64 is twice 2^63, so the quotient is 6 and the 5 left over is
  // dropped. The last row undoes the last product of the test above.
  const struct {
    Wide n;
    uint64_t divisor;
    Wide quotient;
  } cases[] = {
      {{0, 7}, 2, {0, 3}},
      {{1, 0}, 2, {0, 1ull << 63}},
      {{kMax - 1, 1}, kMax, {0, kMax}},  // (2^64 - 1)^2 / (2^64 - 1)
      {{kMax, kMax}, 1, {kMax, kMax}},
      {{3, 5}, 1ull << 63, {0, 6}},  // a remainder that passes 2^63 on its shift
      {{0x0121FA00AD77D742, 0x2236D88FE5618CF0}, 0x0FEDCBA987654321, {0, 0x123456789ABCDEF0}},
  };
  for (const auto& c : cases) {
    const Wide q = wide_divide(c.n, c.divisor);
    EXPECT_EQ(q.high, c.quotient.high) << c.n.high << ":" << c.n.low << " / " << c.divisor;
    EXPECT_EQ(q.low, c.quotient.low) << c.n.high << ":" << c.n.low << " / " << c.divisor;
  }
  EXPECT_EQ(saturated(Wide{0, 42}), 42u);
  // {1, 0} is 2^64, one past the largest uint64_t, so it is held at kMax.
  EXPECT_EQ(saturated(Wide{1, 0}), kMax);
}

}  // namespace
