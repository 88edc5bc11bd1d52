// SPDX-License-Identifier: Apache-2.0
// memcmp as the host's programs link it: on wasm, host/wasm/memcmp.cpp's word
// at a time compare in place of the libc's. The order of the first bytes that
// differ, read as unsigned, wherever in a word or a round of four they fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Called through a pointer the compiler cannot see through, so every call
// reaches the library's function instead of an inlined compare.
int (*volatile compare)(const void*, const void*, std::size_t) = std::memcmp;

int sign(int value) {
  return (value > 0) - (value < 0);
}

TEST(HostMemcmp, OrdersByTheFirstDifferingByteAsUnsigned) {
  constexpr std::size_t kLength = 75;  // two rounds, a word and a tail of three
  for (std::size_t offset = 0; offset < 8; ++offset) {
    std::vector<unsigned char> left(kLength + offset), right(kLength + offset);
    for (std::size_t i = 0; i < left.size(); ++i)
      left[i] = right[i] = static_cast<unsigned char>(i * 37);
    const unsigned char* l = left.data() + offset;
    unsigned char* r = right.data() + offset;
    for (std::size_t length = 0; length <= kLength; ++length) {
      EXPECT_EQ(compare(l, r, length), 0) << "offset " << offset << ", length " << length;
    }
    for (std::size_t at = 0; at < kLength; ++at) {
      // High bit against low, and every later byte the other way round.
      std::vector<unsigned char> saved(r + at, r + kLength);
      r[at] = static_cast<unsigned char>(l[at] ^ 0x80);
      const int expected = l[at] < r[at] ? -1 : 1;
      std::fill(r + at + 1, r + kLength, expected < 0 ? 0 : 255);
      EXPECT_EQ(sign(compare(l, r, kLength)), expected) << "offset " << offset << ", at " << at;
      EXPECT_EQ(sign(compare(r, l, kLength)), -expected) << "offset " << offset << ", at " << at;
      EXPECT_EQ(compare(l, r, at), 0) << "offset " << offset << ", before " << at;
      std::copy(saved.begin(), saved.end(), r + at);
    }
  }
}

}  // namespace
