// SPDX-License-Identifier: Apache-2.0
// The C heap: everything malloc and new hand out, from the RAM between the
// image and the end of RAM, with the host's best-fit Arena in place of
// newlib's small allocator. That one grows its pool through sbrk and never
// uses a free block beside the pool's top when a request is larger, so the
// full-screen blocks the game comes and goes with left holes: the deepest
// scenario needed 1.07 MB for at most 754 KB live at once.
//
// newlib's malloc, free, realloc and calloc call these reentrant forms; no
// other allocator of newlib is linked.
#include <reent.h>

#include <cerrno>
#include <cstring>

#include "host/board/memory.h"
#include "host/platform/arena.h"

extern "C" {
extern char __heap_start[], __heap_limit[];
}

namespace vorbix::board {

host::Arena& c_heap() {
  // Made at the first request, which comes before main (static
  // constructors); it has nothing to destroy.
  static host::Arena arena({reinterpret_cast<std::byte*>(__heap_start),
                            static_cast<std::size_t>(__heap_limit - __heap_start)});
  return arena;
}

}  // namespace vorbix::board

namespace {

void* refused(void* block) {
  if (!block) errno = ENOMEM;
  return block;
}

}  // namespace

extern "C" {

void* _malloc_r(_reent*, size_t size) {
  return refused(vorbix::board::c_heap().allocate(size));
}

void _free_r(_reent*, void* block) {
  vorbix::board::c_heap().release(block);
}

void* _calloc_r(_reent*, size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return refused(nullptr);
  void* block = vorbix::board::c_heap().allocate(count * size);
  if (block) std::memset(block, 0, count * size);
  return refused(block);
}

void* _realloc_r(_reent*, void* block, size_t size) {
  auto& heap = vorbix::board::c_heap();
  if (!block) return refused(heap.allocate(size));
  if (size == 0) {
    heap.release(block);
    return nullptr;
  }
  if (heap.resize(block, size)) return block;
  void* moved = heap.allocate(size);
  if (!moved) return refused(nullptr);
  const std::size_t kept = vorbix::host::Arena::usable_size(block);
  std::memcpy(moved, block, kept < size ? kept : size);
  heap.release(block);
  return moved;
}

void* _memalign_r(_reent*, size_t alignment, size_t size) {
  return refused(vorbix::board::c_heap().allocate_aligned(size, alignment));
}

size_t _malloc_usable_size_r(_reent*, void* block) {
  return block ? vorbix::host::Arena::usable_size(block) : 0;
}

}  // extern "C"
