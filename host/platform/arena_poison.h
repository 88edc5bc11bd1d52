// SPDX-License-Identifier: Apache-2.0
// What AddressSanitizer may know of an Arena's span: the bytes of a free
// block and the slack past what a block was asked for are out of bounds, as
// they would be between two blocks of the C library's malloc, so a picture
// read or written past its end is still caught in the sanitizer's build.
// Elsewhere (the board among them) these do nothing.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VORBIX_ARENA_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORBIX_ARENA_POISONS 1
#endif
#endif

#ifdef VORBIX_ARENA_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace vorbix::host {

inline void hide([[maybe_unused]] const void* at, [[maybe_unused]] std::size_t size) {
#ifdef VORBIX_ARENA_POISONS
  ASAN_POISON_MEMORY_REGION(at, size);
#endif
}

inline void show([[maybe_unused]] const void* at, [[maybe_unused]] std::size_t size) {
#ifdef VORBIX_ARENA_POISONS
  ASAN_UNPOISON_MEMORY_REGION(at, size);
#endif
}

}  // namespace vorbix::host
