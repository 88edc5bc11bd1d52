#include "host/board/memory.h"

#include <cerrno>
#include <cstdint>

extern "C" {
extern char __heap_start[], __heap_limit[], _start[];
extern uint32_t __stack_bottom[], __svc_stack_top[];
}

namespace vorbix::board {
namespace {

char* brk = __heap_start;
char* peak = __heap_start;
constexpr uint32_t kPaint = 0x57ac57ac;  // start.S paints the stacks with it

}  // namespace

std::size_t c_heap_peak() {
  return static_cast<std::size_t>(peak - __heap_start);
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
  const uint32_t* word = __stack_bottom;
  while (word < __svc_stack_top && *word == kPaint) ++word;
  return static_cast<std::size_t>(__svc_stack_top - word) * sizeof(uint32_t);
}

}  // namespace vorbix::board

// newlib's malloc grows its pool here; the pool never shrinks.
extern "C" void* _sbrk(ptrdiff_t increment) {
  using vorbix::board::brk;
  if (increment > __heap_limit - brk || increment < __heap_start - brk) {
    errno = ENOMEM;
    return reinterpret_cast<void*>(-1);
  }
  char* previous = brk;
  brk += increment;
  if (brk > vorbix::board::peak) vorbix::board::peak = brk;
  return previous;
}
