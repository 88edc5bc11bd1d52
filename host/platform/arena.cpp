#include "host/platform/arena.h"

#include <algorithm>
#include <bit>

#include "host/platform/arena_poison.h"

namespace vorbix::host {

// Before every block. Sizes are whole blocks, header included, multiples
// of kAlign; bit 0 of `size` says the block is handed out. `previous` is
// the size of the block just below (0 for the first), so a freed block can
// find that neighbour.
struct alignas(Arena::kAlign) Arena::Header {
  std::size_t size;
  std::size_t previous;
  // A free block's links in its bin, where a handed-out block's bytes are.
  struct Links {
    Header* next;
    Header* prev;
  };
  Links& links() { return *reinterpret_cast<Links*>(this + 1); }
  std::size_t bytes() const { return size & ~std::size_t{1}; }
  bool used() const { return size & 1; }
  std::byte* payload() { return reinterpret_cast<std::byte*>(this + 1); }
  static Header* of(void* payload) { return static_cast<Header*>(payload) - 1; }
};

namespace {

constexpr std::size_t round_up(std::size_t n, std::size_t to) {
  return (n + to - 1) / to * to;
}

}  // namespace

const std::size_t Arena::kMinBlock = round_up(sizeof(Header) + sizeof(Header::Links), kAlign);

Arena::Arena(std::span<std::byte> memory) {
  const auto start = reinterpret_cast<uintptr_t>(memory.data());
  const uintptr_t aligned = round_up(start, kAlign);
  const std::size_t lost = aligned - start;
  const std::size_t size = memory.size() > lost ? (memory.size() - lost) / kAlign * kAlign : 0;
  base_ = memory.data() + lost;
  end_ = base_ + (size >= kMinBlock ? size : 0);
  high_water_ = base_;
  if (end_ == base_) return;
  auto* whole = reinterpret_cast<Header*>(base_);
  whole->previous = 0;
  set_size(whole, size, false);
  insert(whole);
}

std::size_t Arena::block_for(std::size_t size) {
  return std::max(round_up(std::max<std::size_t>(size, 1) + sizeof(Header), kAlign), kMinBlock);
}

std::size_t Arena::bin_of(std::size_t size) {
  // Four bins to each power of two, by the two bits below the top one.
  const auto top = static_cast<std::size_t>(std::bit_width(size) - 1);
  return top * 4 + ((size >> (top - 2)) & 3);
}

void Arena::set_size(Header* block, std::size_t size, bool used) {
  block->size = size | (used ? 1 : 0);
  if (Header* next = next_of(block)) next->previous = size;
}

Arena::Header* Arena::next_of(Header* block) const {
  std::byte* next = reinterpret_cast<std::byte*>(block) + block->bytes();
  return next < end_ ? reinterpret_cast<Header*>(next) : nullptr;
}

void Arena::insert(Header* block) {
  // A free block's bytes past its links are no one's to touch.
  show(block->payload(), sizeof(Header::Links));
  hide(block->payload() + sizeof(Header::Links),
       block->bytes() - sizeof(Header) - sizeof(Header::Links));
  Header*& head = bins_[bin_of(block->bytes())];
  block->links() = {head, nullptr};
  if (head) head->links().prev = block;
  head = block;
}

void Arena::unlink(Header* block) {
  auto& [next, prev] = block->links();
  if (prev) {
    prev->links().next = next;
  } else {
    bins_[bin_of(block->bytes())] = next;
  }
  if (next) next->links().prev = prev;
}

Arena::Header* Arena::best_in(std::size_t bin, std::size_t need) const {
  Header* best = nullptr;
  for (Header* block = bins_[bin]; block; block = block->links().next) {
    const std::size_t size = block->bytes();
    if (size < need) continue;
    if (!best || size < best->bytes() || (size == best->bytes() && block < best)) best = block;
  }
  return best;
}

void* Arena::allocate(std::size_t size) {
  if (size > capacity()) return nullptr;
  const std::size_t need = block_for(size);
  // In the request's own bin only some blocks hold it; every block of a
  // higher bin does, so the smallest of the first one not empty is the best.
  Header* block = best_in(bin_of(need), need);
  for (std::size_t bin = bin_of(need) + 1; !block && bin < kBins; ++bin) {
    if (bins_[bin]) block = best_in(bin, 0);
  }
  if (!block) return nullptr;
  std::byte* payload = take(block, need)->payload();
  hide(payload + size, usable_size(payload) - size);
  return payload;
}

Arena::Header* Arena::take(Header* block, std::size_t need) {
  unlink(block);
  set_size(block, block->bytes(), true);
  in_use_ += block->bytes();
  resize(block->payload(), need - sizeof(Header));
  high_water_ = std::max(high_water_, reinterpret_cast<std::byte*>(block) + block->bytes());
  return block;
}

void* Arena::allocate_aligned(std::size_t size, std::size_t alignment) {
  if (alignment <= kAlign) return allocate(size);
  // Room for a free block of its own in front of the aligned start.
  if (size > capacity()) return nullptr;
  void* raw = allocate(size + alignment + kMinBlock);
  if (!raw) return nullptr;
  auto at = round_up(reinterpret_cast<uintptr_t>(raw), alignment);
  if (at != reinterpret_cast<uintptr_t>(raw) && at - reinterpret_cast<uintptr_t>(raw) < kMinBlock) {
    at += alignment;
  }
  Header* front = Header::of(raw);
  Header* aligned = Header::of(reinterpret_cast<void*>(at));
  if (aligned != front) {
    const auto gap = static_cast<std::size_t>(reinterpret_cast<std::byte*>(aligned) -
                                              reinterpret_cast<std::byte*>(front));
    set_size(aligned, front->bytes() - gap, true);
    set_size(front, gap, true);
    release(front->payload());
  }
  resize(aligned->payload(), size);
  return aligned->payload();
}

void Arena::release(void* payload) {
  if (!payload) return;
  Header* block = Header::of(payload);
  std::size_t size = block->bytes();
  in_use_ -= size;
  if (Header* next = next_of(block); next && !next->used()) {
    unlink(next);
    size += next->bytes();
  }
  if (block->previous != 0) {
    auto* prev = reinterpret_cast<Header*>(reinterpret_cast<std::byte*>(block) - block->previous);
    if (!prev->used()) {
      unlink(prev);
      size += prev->bytes();
      block = prev;
    }
  }
  set_size(block, size, false);
  insert(block);
}

bool Arena::resize(void* payload, std::size_t size) {
  Header* block = Header::of(payload);
  if (size > capacity()) return false;
  const std::size_t need = block_for(size);
  std::size_t have = block->bytes();
  if (have < need) {
    Header* next = next_of(block);
    if (!next || next->used() || have + next->bytes() < need) return false;
    unlink(next);
    in_use_ += next->bytes();
    have += next->bytes();
    set_size(block, have, true);
  }
  show(block->payload(), have - sizeof(Header));
  if (have - need >= kMinBlock) {
    // The rest goes back, merged with a free block after it.
    set_size(block, need, true);
    auto* rest = reinterpret_cast<Header*>(reinterpret_cast<std::byte*>(block) + need);
    rest->previous = need;
    set_size(rest, have - need, true);
    release(rest->payload());
  }
  high_water_ = std::max(high_water_, reinterpret_cast<std::byte*>(block) + block->bytes());
  hide(block->payload() + size, block->bytes() - sizeof(Header) - size);
  return true;
}

std::size_t Arena::usable_size(const void* payload) {
  return Header::of(const_cast<void*>(payload))->bytes() - sizeof(Header);
}

}  // namespace vorbix::host
