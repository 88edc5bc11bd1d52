/*
 * Dates the clock's seconds counter by adding it to the start of 1970.
 */
#include "host/board/real_time_clock.h"

#include "host/board/mmio.h"

namespace vorbix::board {

host::DateTime read_real_time_clock() {
  constexpr uintptr_t kData = 0x00;
  return host::add_seconds(host::DateTime{1970, 1, 1, 0, 0, 0}, reg(kClock, kData));
}

}  // namespace vorbix::board
