#include "host/kit/fresh_game.h"

#include <vector>

// Made by the linker for the sections app/CMakeLists.txt names; null where
// they do not exist.
extern "C" {
extern char __start_vorbix_game_bss[] __attribute__((weak));
extern char __stop_vorbix_game_bss[] __attribute__((weak));
extern char __start_vorbix_game_data[] __attribute__((weak));
extern char __stop_vorbix_game_data[] __attribute__((weak));
}

namespace vorbix::host {
namespace {

// The sections also hold the sanitizer's guard bytes between the globals,
// which its checked accesses may not touch: plain byte stores, unchecked.
__attribute__((no_sanitize("address"))) void copy_bytes(char* to, const char* from,
                                                        std::size_t size) {
  volatile char* out = to;
  for (std::size_t i = 0; i < size; ++i) out[i] = from ? from[i] : 0;
}

__attribute__((no_sanitize("address"))) std::vector<char> initial_data() {
  std::vector<char> bytes(
      static_cast<std::size_t>(__stop_vorbix_game_data - __start_vorbix_game_data));
  const volatile char* in = __start_vorbix_game_data;
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = in[i];
  return bytes;
}

// Taken before main, so before the game has run.
const std::vector<char> kInitialData = initial_data();

}  // namespace

bool fresh_game_globals() {
  if (__start_vorbix_game_bss == nullptr) return false;
  copy_bytes(__start_vorbix_game_bss, nullptr,
             static_cast<std::size_t>(__stop_vorbix_game_bss - __start_vorbix_game_bss));
  if (!kInitialData.empty()) {
    copy_bytes(__start_vorbix_game_data, kInitialData.data(), kInitialData.size());
  }
  return true;
}

}  // namespace vorbix::host
