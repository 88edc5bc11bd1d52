// SPDX-License-Identifier: Apache-2.0
// The fixed-span allocator under the board's C heap and the picture cache:
// blocks never overlap and keep their bytes, freed neighbours merge back
// into one span, and a request fills the hole that fits it best, so large
// holes survive for large requests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "host/platform/arena.h"
#include "host/platform/arena_poison.h"

namespace {

using vorbix::host::Arena;

struct Live {
  uint8_t* at;
  std::size_t size;
  uint8_t mark;
};

bool intact(const Live& b) {
  for (std::size_t i = 0; i < b.size; ++i) {
    if (b.at[i] != static_cast<uint8_t>(b.mark + i)) return false;
  }
  return true;
}

void fill(const Live& b) {
  for (std::size_t i = 0; i < b.size; ++i) b.at[i] = static_cast<uint8_t>(b.mark + i);
}

TEST(HostArena, BlocksKeepTheirBytesAndAllMergeBackIntoOneSpan) {
  std::vector<std::byte> memory(1 << 20);
  // Misaligned on purpose: the arena works on the aligned part.
  Arena arena({memory.data() + 3, memory.size() - 3});
  std::mt19937 random(25);
  std::vector<Live> live;
  for (int step = 0; step < 20000; ++step) {
    const unsigned pick = random() % 10;
    if (pick < 5 || live.empty()) {
      // Mostly small, now and then a screen-sized one.
      const std::size_t size = random() % 8 == 0 ? random() % 160000 : random() % 600;
      const std::size_t alignment = random() % 16 == 0 ? std::size_t{256} : 0;
      void* at = alignment ? arena.allocate_aligned(size, alignment) : arena.allocate(size);
      if (!at) continue;
      ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % (alignment ? alignment : Arena::kAlign), 0u);
      ASSERT_GE(Arena::usable_size(at), size);
      live.push_back({static_cast<uint8_t*>(at), size, static_cast<uint8_t>(random())});
      fill(live.back());
    } else {
      const std::size_t i = random() % live.size();
      ASSERT_TRUE(intact(live[i])) << "step " << step;
      if (pick < 8) {
        arena.release(live[i].at);
        live[i] = live.back();
        live.pop_back();
      } else {
        const std::size_t size = random() % 2 ? live[i].size / 2 : live[i].size * 2 + 40;
        if (arena.resize(live[i].at, size)) {
          live[i].size = std::min(live[i].size, size);
          ASSERT_TRUE(intact(live[i]));
          live[i].size = size;
          fill(live[i]);
        }
        ASSERT_TRUE(intact(live[i]));
      }
    }
    ASSERT_LE(arena.in_use(), arena.high_water());
    ASSERT_LE(arena.high_water(), arena.capacity());
  }
  for (const Live& b : live) {
    ASSERT_TRUE(intact(b));
    arena.release(b.at);
  }
  EXPECT_EQ(arena.in_use(), 0u);
  EXPECT_NE(arena.allocate(arena.capacity() - 64), nullptr);
}

TEST(HostArena, ARequestFillsTheHoleThatFitsItBest) {
  std::vector<std::byte> memory(1 << 20);
  Arena arena(memory);
  void* wide = arena.allocate(150000);
  void* pin = arena.allocate(16);
  void* narrow = arena.allocate(100000);
  arena.allocate(16);
  const std::size_t reached = arena.high_water();
  arena.release(wide);
  arena.release(narrow);
  // The lower hole holds it too, but splitting it would leave no room for
  // the next screen-sized block below the high-water mark.
  EXPECT_EQ(arena.allocate(90000), narrow);
  EXPECT_EQ(arena.allocate(150000), wide);
  EXPECT_EQ(arena.high_water(), reached);

  // A block grows into its freed neighbour in place, and gives back its tail.
  arena.release(pin);
  EXPECT_TRUE(arena.resize(wide, 150016));
  EXPECT_EQ(arena.allocate(1 << 20), nullptr);
  EXPECT_FALSE(arena.resize(wide, 1 << 20));
  EXPECT_TRUE(arena.resize(wide, 10));
  auto* tail = static_cast<std::byte*>(arena.allocate(140000));
  EXPECT_GT(tail, static_cast<std::byte*>(wide));
  EXPECT_LT(tail, static_cast<std::byte*>(wide) + 150000);
  EXPECT_EQ(arena.high_water(), reached);
}

TEST(HostArena, TooSmallASpanHandsOutNothing) {
  std::byte memory[8];
  Arena arena(memory);
  EXPECT_EQ(arena.capacity(), 0u);
  EXPECT_EQ(arena.allocate(1), nullptr);
  arena.release(nullptr);
}

#ifdef VORBIX_ARENA_POISONS
// The sanitizer's build still catches a picture overrun inside the cache's
// one block: past what a block was asked for, and a block given back (but
// for its first bytes, which then hold the free list's links).
TEST(HostArenaDeathTest, PastABlockAndAfterItsReleaseIsOutOfBounds) {
  std::vector<std::byte> memory(4096);
  Arena arena(memory);
  auto* block = static_cast<volatile uint8_t*>(arena.allocate(60));
  block[59] = 1;
  EXPECT_DEATH(block[60] = 1, "AddressSanitizer");
  arena.release(const_cast<uint8_t*>(block));
  EXPECT_DEATH(block[40] = 1, "AddressSanitizer: use-after-poison");
}
#endif

}  // namespace
