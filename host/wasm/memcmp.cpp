// SPDX-License-Identifier: Apache-2.0
// memcmp for the wasm build, in place of emscripten's libc one, which
// compares a byte at a time: the platform's picture cache compares a whole
// encoded picture with it on every lookup, and that made the menu redraw's
// compares ten times native glibc's. Thirty-two bytes a round (four words'
// differences or-ed, one branch), then words, then the bytes of the first
// word that differs. Built with -fno-builtin (cmake/wasm.cmake), so the
// compiler does not turn it back into a call to itself.
#include <cstddef>
#include <cstdint>

namespace {

std::uint64_t word_at(const unsigned char* bytes) {
  std::uint64_t word;
  __builtin_memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace

extern "C" int memcmp(const void* left, const void* right, std::size_t count) {
  auto l = static_cast<const unsigned char*>(left);
  auto r = static_cast<const unsigned char*>(right);
  for (; count >= 32; count -= 32, l += 32, r += 32) {
    std::uint64_t differences = 0;
    for (int i = 0; i < 32; i += 8) differences |= word_at(l + i) ^ word_at(r + i);
    if (differences != 0) break;
  }
  for (; count >= 8; count -= 8, l += 8, r += 8) {
    if (word_at(l) != word_at(r)) break;
  }
  for (; count > 0; --count, ++l, ++r) {
    if (*l != *r) return *l - *r;
  }
  return 0;
}
