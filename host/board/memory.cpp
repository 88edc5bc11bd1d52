/*
 * Measures memory from linker symbols, used for their addresses, and from the heap arena's
 * high-water mark.
 */
#include "host/board/memory.h"

#include <cstdint>

#include "host/platform/arena.h"

extern "C" {
extern char __heap_start[], __heap_limit[], _start[];
extern uint32_t __stack_bottom[], __svc_stack_top[];
}

namespace vorbix::board {
namespace {

constexpr uint32_t kPaint = 0x57ac57ac;  // start.S paints the stacks with it

}  // namespace

std::size_t c_heap_peak() {
  return c_heap().high_water();
}

std::size_t c_heap_room() {
  return static_cast<std::size_t>(__heap_limit - __heap_start);
}

std::size_t image_size() {
  return static_cast<std::size_t>(__heap_start - _start);
}

std::size_t low_memory_size() {
  return reinterpret_cast<uintptr_t>(_start);
}

std::size_t stack_size() {
  return static_cast<std::size_t>(__svc_stack_top - __stack_bottom) * sizeof(uint32_t);
}

std::size_t stack_peak() {
  // The stack grows down, so the first word from the bottom without the paint marks its deepest
  // reach: 1024 words with 1000 still painted give 24 * 4 = 96 bytes.
  const uint32_t* word = __stack_bottom;
  while (word < __svc_stack_top && *word == kPaint) ++word;
  return static_cast<std::size_t>(__svc_stack_top - word) * sizeof(uint32_t);
}

}  // namespace vorbix::board
