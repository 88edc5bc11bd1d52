// SPDX-License-Identifier: Apache-2.0
// Blocks handed out from one fixed span of memory, for memory that must not
// be lost to fragmentation: the board's C heap and the decoded pictures the
// host keeps. A full-screen layer or picture is 150 KB, and an allocator
// that leaves freed blocks beside the top of its pool unused (newlib's small
// one) needed 1.07 MB for what was never more than 754 KB live at once.
//
// Best fit: a request takes the smallest free block that holds it (the
// lowest of equal ones), so large holes stay whole for large requests and
// the untouched end is used last. A freed block merges with free
// neighbours at once. Free blocks sit in lists by size, so a request looks
// at a few blocks, not all of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vorbix::host {

class Arena {
 public:
  // What every block is aligned to (malloc's guarantee).
  static constexpr std::size_t kAlign = alignof(std::max_align_t);

  // Hands out `memory` (its aligned part); it must outlive the arena.
  explicit Arena(std::span<std::byte> memory);
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Null when no free block holds `size` bytes (0 asks for 1).
  void* allocate(std::size_t size);
  // `alignment`: a power of two; at most kAlign is the same as allocate.
  void* allocate_aligned(std::size_t size, std::size_t alignment);
  // Null is ignored; anything else must come from this arena.
  void release(void* block);
  // Makes `block` hold `size` bytes where it lies (shrinking it, or
  // growing it into a free neighbour); false leaves it as it was.
  bool resize(void* block, std::size_t size);
  // The bytes `block` can hold (at least what was asked).
  static std::size_t usable_size(const void* block);
  // The bytes a block holding `size` takes, its header included: an empty
  // arena of at least that capacity has room for it.
  static std::size_t block_for(std::size_t size);

  std::size_t capacity() const { return static_cast<std::size_t>(end_ - base_); }
  // Bytes of the blocks handed out, their headers included.
  std::size_t in_use() const { return in_use_; }
  // How far into the span blocks have ever reached: the memory the arena
  // really needed (what a growing heap's break would have been).
  std::size_t high_water() const { return static_cast<std::size_t>(high_water_ - base_); }

 private:
  struct Header;
  static constexpr std::size_t kBins = 4 * 8 * sizeof(std::size_t);
  static const std::size_t kMinBlock;

  // The smallest block of `bin` that holds `need` bytes, the lowest of equals.
  Header* best_in(std::size_t bin, std::size_t need) const;
  Header* take(Header* block, std::size_t need);
  void insert(Header* block);
  void unlink(Header* block);
  Header* next_of(Header* block) const;
  void set_size(Header* block, std::size_t size, bool used);
  static std::size_t bin_of(std::size_t size);

  std::byte* base_;
  std::byte* end_;
  std::byte* high_water_;
  std::size_t in_use_ = 0;
  std::array<Header*, kBins> bins_{};
};

}  // namespace vorbix::host
